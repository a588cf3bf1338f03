#pragma once
// Drawing: each frame the UI walks its tree and produces a flat list of plain draw
// commands; a Renderer draws the whole list as one frame. Coordinates are canvas pixels:
// the 1080 x 1920 portrait reference canvas, origin top-left, y down. A command's
// transform maps its own coordinates to canvas pixels; it is the identity for everything
// upright, and otherwise turns, scales or skews the whole command (a rotated panel, its
// text and its clip). Later commands draw over earlier ones. Clips and alpha multipliers
// are stacks: each push holds until its pop (clips intersect, alphas multiply); a pop
// with nothing pushed is ignored, and whatever is still pushed at the end of the list
// ends with the frame.
//
//   list.Add(draw::RectCommand{.rect = {0, 0, 1080, 400}, .color = panel, .cornerRadius = 24});
//   list.Add(draw::PushAlphaCommand{0.5f});
//   list.Add(draw::TextCommand{.rect = box, .layout = layout, .visibleCharacters = typed});
//   list.Add(draw::PopAlphaCommand{});
//   list.Add(draw::TrianglesCommand{.mesh = skin, .picture = atlas, .transform = bone});
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/math/Affine.h"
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
    Affine transform{};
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
    Affine transform{};
};

inline constexpr int kAllCharacters = INT_MAX;

// Laid-out text; the layout's positions are relative to rect's top-left corner. A run's tag
// colour replaces the label colour's red, green and blue; alphas multiply.
struct TextCommand {
    Rect rect;
    std::shared_ptr<const text::TextLayout> layout;
    Color color;
    int visibleCharacters = kAllCharacters;  // a typing effect shows this many
    Affine transform{};
};

// Triangles with a texture coordinate and a colour at each corner: meshes, and what a
// skeletal animation's skin becomes. Texture coordinates run 0 to 1 across the picture;
// without a picture the triangles are filled with the corners' colours. Each corner's
// colour is multiplied by the tint.
struct Vertex {
    Vector2 position;
    Vector2 uv{};
    Color color{};
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle; one out of range drops its triangle
};

struct TrianglesCommand {
    std::shared_ptr<const Mesh> mesh;
    PictureHandle picture{};
    Color tint{};
    Affine transform{};
};

// Until its pop, later commands show only inside rect (under transform). With a mask
// picture stretched over rect, only where that picture's alpha is above zero: a round
// portrait, a carousel's soft window.
struct PushClipCommand {
    Rect rect;
    Affine transform{};
    PictureHandle mask{};
};
struct PopClipCommand {};
struct PushAlphaCommand {
    float alpha = 1;
};
struct PopAlphaCommand {};

using DrawCommand = std::variant<RectCommand, ImageCommand, TextCommand, TrianglesCommand, PushClipCommand,
                                 PopClipCommand, PushAlphaCommand, PopAlphaCommand>;

class DrawList {
public:
    void Add(DrawCommand command) { commands_.push_back(std::move(command)); }
    void Clear() { commands_.clear(); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine::draw
