#pragma once
// Rich text: a label's text with inline tags, turned into runs of one style each.
//
// Tags (names and values case-insensitive): <b> </b>, <i> </i>, <size=N> </size> (N in
// canvas pixels), <color=V> </color> with V = #rrggbb, #rrggbbaa or a colour name (black,
// blue, brown, cyan/aqua, darkblue, gray/grey, green, lightblue, lime, magenta/fuchsia,
// maroon, navy, olive, orange, purple, red, silver, teal, white, yellow), optionally in
// double quotes; <br> is a line break like "\n". Styles nest: a closing tag undoes the
// latest opening tag of its kind, and a closing tag with nothing open is dropped.
// A tag that is unknown or malformed ("<u>", "<color=#12>", "a < b") stays in the text as
// written, so a stray "<" never hides text. With rich text off every character is literal.
//
// Characters are Unicode code points of the shown text: tags are not characters, line
// breaks are. A typing effect shows the first N characters. The text is sanitised on the
// way in (see utf8::AppendSanitised), so runs always hold valid UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::text {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the label's own colour
    std::optional<float> size;   // none: the label's font size

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct StyledRun {
    std::string text;  // may hold "\n"
    TextStyle style;
    int firstCharacter = 0;  // index of its first character in the whole text
    int characterCount = 0;
};

struct RichText {
    std::vector<StyledRun> runs;
    int characterCount = 0;

    // The shown text without tags; only its first maxCharacters characters when given.
    std::string Plain(std::optional<int> maxCharacters = std::nullopt) const;
};

RichText ParseRichText(std::string_view source, bool richText = true);

inline int CountVisibleCharacters(std::string_view source, bool richText = true) {
    return ParseRichText(source, richText).characterCount;
}

// Colour of a tag value: "#rrggbb", "#rrggbbaa" or a name from the list above.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine::text
