/*
 * Draws frames with SDL's software renderer into a surface held in memory and hands the result out
 * as an Image or a file. Create builds the surface, then the renderer on it, then the painter on
 * that; Render paints and marks the surface as drawn; Snapshot and Capture read it back and yield
 * nothing until then.
 */
#include "engine/draw/OffscreenRenderer.h"

#include "engine/draw/internal/FramePainter.h"
#include "engine/draw/internal/SdlSurface.h"
#include "engine/log/Log.h"

namespace engine::draw {

struct OffscreenRenderer::Impl {
    CanvasSize canvas;
    detail::SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<detail::FramePainter> painter;
    bool drawn = false;

    // The surface is a member, so it is freed after this body, once the renderer that draws into
    // it is gone.
    ~Impl() {
        painter.reset();  // its textures belong to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
    }
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(RenderResources resources, CanvasSize canvas,
                                                             std::optional<CanvasSize> output) {
    const CanvasSize size = output.value_or(canvas);
    auto impl = std::make_unique<Impl>();
    impl->canvas = canvas;
    impl->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface.get());
    // A failed surface ends here too, since the renderer is then never created.
    if (!impl->renderer) {
        log::Error(std::string("cannot create the offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
    impl->painter = std::make_unique<detail::FramePainter>(impl->renderer, resources);
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(impl)));
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Render(const DrawList& frame) {
    // A 1080 x 1920 canvas on a 540 x 960 output is drawn at scale 0.5.
    impl_->painter->Paint(frame, impl_->canvas,
                          CanvasTransform::Fit(impl_->canvas, impl_->surface->w, impl_->surface->h));
    // SDL may queue draw calls; flushing puts them into the surface before Snapshot reads its
    // pixels.
    SDL_RenderFlush(impl_->renderer);
    impl_->drawn = true;
}

Image OffscreenRenderer::Snapshot() const {
    return impl_->drawn ? detail::ToImage(impl_->surface.get()) : Image{};
}

bool OffscreenRenderer::Capture(const std::filesystem::path& file) {
    return impl_->drawn && WriteImageFile(Snapshot(), file);
}

}  // namespace engine::draw
