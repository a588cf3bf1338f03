#pragma once
// Renderers draw a whole DrawList as one frame. Three kinds: the window (WindowRenderer.h),
// the offscreen surface for headless runs (OffscreenRenderer.h), and the counting renderer
// below, which draws nothing and needs no SDL at all. Every renderer scales the canvas to
// its output keeping the canvas's shape (letterboxing), and can capture its last frame.
#include <filesystem>

#include "engine/draw/DrawList.h"
#include "engine/draw/PictureCache.h"
#include "engine/text/FontCache.h"

namespace engine::draw {

// What a renderer draws with; both must outlive it.
struct RenderResources {
    text::FontCache& fonts;
    PictureCache& pictures;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the frame and shows it.
    virtual void Render(const DrawList& frame) = 0;
    // Writes the last frame at canvas size to a .png, .jpg or .jpeg file; false when there
    // is no frame yet, the name has another extension or writing fails.
    virtual bool Capture(const std::filesystem::path& file) = 0;
};

struct DrawCounts {
    int rects = 0, images = 0, texts = 0, clips = 0, alphas = 0;
    friend bool operator==(const DrawCounts&, const DrawCounts&) = default;
};

// Counts what each frame would draw; captures nothing.
class CountingRenderer final : public Renderer {
public:
    void Render(const DrawList& frame) override;
    bool Capture(const std::filesystem::path&) override { return false; }

    const DrawCounts& LastFrame() const { return last_; }
    int Frames() const { return frames_; }

private:
    DrawCounts last_;
    int frames_ = 0;
};

}  // namespace engine::draw
