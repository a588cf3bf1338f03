#pragma once
// Drawing: each frame the UI walks its tree and produces a flat list of plain draw
// commands; a Renderer draws the whole list as one frame. Coordinates are canvas pixels:
// the 1080 x 1920 portrait reference canvas, origin top-left, y down. Later commands draw
// over earlier ones. Clip rectangles and alpha multipliers are stacks: each push holds
// until its pop (clips intersect, alphas multiply); a pop with nothing pushed is ignored,
// and whatever is still pushed at the end of the list ends with the frame.
//
//   list.Add(draw::RectCommand{.rect = {0, 0, 1080, 400}, .color = panel, .cornerRadius = 24});
//   list.Add(draw::PushAlphaCommand{0.5f});
//   list.Add(draw::TextCommand{.rect = box, .layout = layout, .visibleCharacters = typed});
//   list.Add(draw::PopAlphaCommand{});
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/TextLayout.h"

namespace engine::draw {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct CanvasSize {
    int width = 1080, height = 1920;
};

// Names one decoded picture of a PictureCache; the empty handle names none.
struct PictureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const PictureHandle&, const PictureHandle&) = default;
};

enum class FillMethod {
    Horizontal,  // shows the left part
    Vertical,    // shows the bottom part
};

struct RectCommand {
    Rect rect;
    Color color;
    float cornerRadius = 0;  // canvas pixels; at most half the shorter side
};

// A picture stretched over rect; without a picture (or when it cannot be read) the rect is
// filled with the tint, as an image without a picture is.
struct ImageCommand {
    Rect rect;
    PictureHandle picture;
    std::optional<Rect> source;  // picture pixels; none: the whole picture
    Color tint;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;         // 0 to 1
    bool preserveAspect = false;  // fit the picture inside rect, centred
};

inline constexpr int kAllCharacters = INT_MAX;

// Laid-out text; the layout's positions are relative to rect's top-left corner. A run's tag
// colour replaces the label colour's red, green and blue; alphas multiply.
struct TextCommand {
    Rect rect;
    std::shared_ptr<const text::TextLayout> layout;
    Color color;
    int visibleCharacters = kAllCharacters;  // a typing effect shows this many
};

struct PushClipCommand {
    Rect rect;
};
struct PopClipCommand {};
struct PushAlphaCommand {
    float alpha = 1;
};
struct PopAlphaCommand {};

using DrawCommand = std::variant<RectCommand, ImageCommand, TextCommand, PushClipCommand, PopClipCommand,
                                 PushAlphaCommand, PopAlphaCommand>;

class DrawList {
public:
    void Add(DrawCommand command) { commands_.push_back(std::move(command)); }
    void Clear() { commands_.clear(); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine::draw
