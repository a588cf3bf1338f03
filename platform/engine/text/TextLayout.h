#pragma once
// Text layout: places the runs of a rich text in a box. Lines break at "\n" and, when
// wrapping, at spaces (a word wider than the box breaks between characters; spaces at a
// wrap are dropped). Each line is as tall as the tallest font on it, is aligned on its own,
// and the block is aligned in the box; text taller than the box overflows it. Positions are
// canvas pixels relative to the box's top-left corner. Measuring is layout without a width.
//
//   auto rich = text::ParseRichText("Hello <b>you</b>");
//   auto layout = text::LayoutText(fonts, rich, {.width = 600, .height = 100, .fontSize = 40});
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/FontCache.h"
#include "engine/text/RichText.h"

namespace engine::text {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextBox {
    float width = 0;  // 0 or less: no wrapping
    float height = 0;
    float fontSize = 36;  // canvas pixels; <size> tags override it per run
    bool wrap = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
};

// One stretch of one style on one line.
struct PlacedRun {
    std::string text;
    FontFace face = FontFace::Regular;
    int pixelSize = 0;
    std::optional<Color> color;  // none: the label's colour
    float x = 0, baseline = 0, width = 0;
    int firstCharacter = 0, characterCount = 0;
};

struct TextLayout {
    std::vector<PlacedRun> runs;  // in character order
    float width = 0;              // widest line
    float height = 0;             // all lines
    int lineCount = 0;
    int characterCount = 0;
};

TextLayout LayoutText(FontCache& fonts, const RichText& text, const TextBox& box);

struct TextSize {
    float width = 0, height = 0;
};

// Preferred size: unwrapped, or wrapped at maxWidth when it is finite.
TextSize MeasureText(FontCache& fonts, const RichText& text, float fontSize,
                     float maxWidth = std::numeric_limits<float>::infinity());

}  // namespace engine::text
