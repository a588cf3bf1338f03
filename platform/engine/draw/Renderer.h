#pragma once
// Renderers draw a whole DrawList as one frame. Three kinds: the window (WindowRenderer.h),
// the offscreen surface for headless runs (OffscreenRenderer.h), and the counting renderer
// below, which draws nothing and needs no SDL at all. Every renderer scales the canvas to
// its output keeping the canvas's shape (letterboxing), and can capture its last frame.
//
// What the window and offscreen renderers draw, alike:
//   - rectangles (upright rounded corners smoothed), pictures (tint, fill, source, aspect), text
//     runs, each under any affine transform; upright ones take the fast axis-aligned path
//   - triangle lists with per-corner colours, textured or not (SDL_RenderGeometry)
//   - clips to a rectangle, a rotated rectangle or a mask picture's alpha; rotated and
//     picture clips draw what they hold into a layer first and keep its covered pixels
//   - alpha multipliers
// What they do not:
//   - smoothing of turned edges and clip edges (a pixel is in or out); turned rounded
//     corners are short straight steps, turned text is its upright texture turned, and
//     triangles sample pictures without filtering offscreen
//   - partial coverage from a mask picture: any alpha above zero shows the pixel fully
//   - blend modes other than plain alpha blending, gradients, shadows, 3D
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
    int triangles = 0;  // of all triangle lists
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
