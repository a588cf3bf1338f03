#pragma once
// Headless drawing: SDL's software renderer on a surface in memory. Needs no video device,
// so tests, benchmarks and screenshots run without a display. Its output is canvas-sized
// unless asked otherwise (a smaller output scales the canvas down, as a window does).
#include <memory>

#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"

namespace engine::draw {

class OffscreenRenderer final : public Renderer {
public:
    // Null when the surface cannot be made (out of memory).
    static std::unique_ptr<OffscreenRenderer> Create(RenderResources resources, CanvasSize canvas = {},
                                                     std::optional<CanvasSize> output = std::nullopt);
    ~OffscreenRenderer() override;

    void Render(const DrawList& frame) override;
    bool Capture(const std::filesystem::path& file) override;  // at the output size

    Image Snapshot() const;  // the last frame; an empty Image before the first

private:
    struct Impl;
    explicit OffscreenRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::draw
