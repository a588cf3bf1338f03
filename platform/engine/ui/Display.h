#pragma once
// Display: where UI frames go. It owns the fonts and pictures every renderer shares (for the
// life of the process) and the renderer of the run, if any: a WindowRenderer (whose events
// it also feeds to input), an OffscreenRenderer or a CountingRenderer. Every frame's render
// step lays the UI out and builds its draw list (ui/Frame.h) even without a renderer, so the
// last frame can always be captured: with no renderer, or one that cannot capture, Capture
// draws the last frame offscreen.
//   ui::Display::SetRenderer(draw::WindowRenderer::Open(ui::Display::Resources()));
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/WindowEvents.h"

namespace engine::ui {

class Display {
public:
    static text::FontCache& Fonts();
    static draw::PictureCache& Pictures();
    static draw::RenderResources Resources() { return {Fonts(), Pictures()}; }

    // None: frames are built but not drawn.
    static void SetRenderer(std::unique_ptr<draw::Renderer> renderer);
    static draw::Renderer* Renderer();

    static const draw::DrawList& LastFrame();
    // The last frame as a PNG or JPEG file (by extension); false when that fails.
    static bool Capture(const std::filesystem::path& file);
    // The last frame drawn offscreen at canvas size.
    static draw::Image Snapshot();
};

namespace detail {
std::vector<draw::WindowEvent> PollWindowEvents();  // none without a window
void PresentFrame(draw::DrawList frame);            // keeps it as the last frame and draws it
}  // namespace detail

}  // namespace engine::ui
