/*
 * Keeps one process-wide state: the shared fonts and pictures, the renderer of the run and the
 * last frame's draw list. PresentFrame stores a frame before drawing it, so Capture and Snapshot
 * can draw it again later through a separate offscreen renderer, made on first need.
 */
#include "engine/ui/Display.h"

#include "engine/core/TestReset.h"
#include "engine/draw/OffscreenRenderer.h"
#include "engine/draw/WindowRenderer.h"

namespace engine::ui {
namespace {

// Members in order of need: renderers hold references to the fonts and pictures.
struct DisplayState {
    text::FontCache fonts;
    draw::PictureCache pictures;
    std::unique_ptr<draw::Renderer> renderer;
    draw::WindowRenderer* window = nullptr;  // the renderer, when it is a window
    std::unique_ptr<draw::OffscreenRenderer> capturer;
    draw::DrawList lastFrame;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// Only the renderer and the last frame are reset; the font and picture caches and the capturer
// stay.
const TestReset resetDisplay{[] {
    Display::SetRenderer(nullptr);
    State().lastFrame.Clear();
}};

draw::OffscreenRenderer* Capturer() {
    auto& s = State();
    // A failed Create leaves this null, so the next call tries again.
    if (!s.capturer) s.capturer = draw::OffscreenRenderer::Create(Display::Resources());
    if (s.capturer) s.capturer->Render(s.lastFrame);
    return s.capturer.get();
}

}  // namespace

text::FontCache& Display::Fonts() {
    return State().fonts;
}

draw::PictureCache& Display::Pictures() {
    return State().pictures;
}

void Display::SetRenderer(std::unique_ptr<draw::Renderer> renderer) {
    auto& s = State();
    // Read before the move below empties the argument. It is null for a renderer that is not a
    // window, and polling then gives no events.
    s.window = dynamic_cast<draw::WindowRenderer*>(renderer.get());
    s.renderer = std::move(renderer);
}

draw::Renderer* Display::Renderer() {
    return State().renderer.get();
}

const draw::DrawList& Display::LastFrame() {
    return State().lastFrame;
}

bool Display::Capture(const std::filesystem::path& file) {
    auto& s = State();
    if (s.renderer && s.renderer->Capture(file)) return true;
    draw::OffscreenRenderer* capturer = Capturer();
    return capturer && capturer->Capture(file);
}

draw::Image Display::Snapshot() {
    draw::OffscreenRenderer* capturer = Capturer();
    return capturer ? capturer->Snapshot() : draw::Image{};
}

std::vector<draw::WindowEvent> detail::PollWindowEvents() {
    auto* window = State().window;
    return window ? window->PollEvents() : std::vector<draw::WindowEvent>{};
}

void detail::PresentFrame(draw::DrawList frame) {
    auto& s = State();
    // Stored first, because the renderer draws from the kept list.
    s.lastFrame = std::move(frame);
    if (s.renderer) s.renderer->Render(s.lastFrame);
}

}  // namespace engine::ui
