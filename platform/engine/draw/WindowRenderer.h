#pragma once
// The desktop window: a phone-shaped portrait window (540 x 960 by default) showing the
// canvas scaled to fit, resizable, with black bars where the window's shape differs from
// the canvas's. Each frame the loop calls PollEvents, then Render (which presents; with
// vertical sync it waits for the screen). Capture draws the last frame again offscreen at
// canvas size, so a capture looks the same whatever the window's size.
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/Renderer.h"
#include "engine/draw/WindowEvents.h"

namespace engine::draw {

struct WindowOptions {
    std::string title = "Marivane";
    int width = 540, height = 960;
    CanvasSize canvas;
};

class WindowRenderer final : public Renderer {
public:
    // Null when there is no display (or the window cannot be made): run headless then.
    static std::unique_ptr<WindowRenderer> Open(RenderResources resources, const WindowOptions& options = {});
    ~WindowRenderer() override;

    void Render(const DrawList& frame) override;
    bool Capture(const std::filesystem::path& file) override;

    // Everything that happened since the last call, in order.
    std::vector<WindowEvent> PollEvents();

private:
    struct Impl;
    explicit WindowRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::draw
