/*
 * Shows frames in an SDL window and turns the window's events into plain records. Open starts SDL
 * video, then makes the window, its renderer and the painter, giving up with null if a step fails.
 * Render paints the canvas fitted to the current output, presents it and keeps a copy of the list.
 * Capture replays that copy on an offscreen renderer, so it never reads the window's pixels.
 * Drawing and input share one mapping, so a pointer position matches what is drawn under it.
 */
#include "engine/draw/WindowRenderer.h"

#include <optional>

#include "engine/device/Screen.h"
#include "engine/draw/OffscreenRenderer.h"
#include "engine/draw/internal/EventTranslator.h"
#include "engine/draw/internal/FramePainter.h"
#include "engine/log/Log.h"

namespace engine::draw {

// Made only after SDL video has started, because its destructor shuts video down again; that also
// covers the failure paths in Open.
struct WindowRenderer::Impl {
    RenderResources resources;
    CanvasSize canvas;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<detail::FramePainter> painter;
    detail::EventTranslator translator;
    std::optional<DrawList> lastFrame;
    std::unique_ptr<OffscreenRenderer> captureRenderer;

    explicit Impl(RenderResources r) : resources(r) {}
    ~Impl() {
        painter.reset();  // its textures belong to the renderer
        // The renderer draws to the window and so goes before it, and video shuts down after both.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Measured afresh on each call, so a resize needs no handling of its own. On a high-density
    // screen a window 540 wide may have an output 1080 wide; the second value is then 2, the
    // factor from window to output coordinates.
    detail::PointerMapping Mapping() const {
        int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        return {CanvasTransform::Fit(canvas, outputWidth, outputHeight),
                windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f};
    }
};

std::unique_ptr<WindowRenderer> WindowRenderer::Open(RenderResources resources,
                                                     const WindowOptions& options) {
    // SDL turns the screen saver off when video starts; the device setting decides instead.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, device::ScreenSleepAllowed() ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Logged as information because running without a display is an expected case, unlike the
        // window failure below.
        log::Info(std::string("no display, no window: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(resources);
    impl->canvas = options.canvas;
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window) {
        impl->renderer =
            SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without an accelerated renderer the window still opens, drawn in software and without
        // the request for vertical sync.
        if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    impl->painter = std::make_unique<detail::FramePainter>(impl->renderer, resources);
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(std::move(impl)));
}

WindowRenderer::WindowRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::Render(const DrawList& frame) {
    impl_->painter->Paint(frame, impl_->canvas, impl_->Mapping().transform);
    SDL_RenderPresent(impl_->renderer);
    // A copy, because the caller may clear or refill its list for the next frame. Meshes and text
    // layouts are shared pointers, so they are shared rather than duplicated.
    impl_->lastFrame = frame;
}

bool WindowRenderer::Capture(const std::filesystem::path& file) {
    if (!impl_->lastFrame) return false;
    // Built on the first capture and kept, so runs that never capture pay nothing for it. If it
    // cannot be made, the next capture tries again.
    if (!impl_->captureRenderer)
        impl_->captureRenderer = OffscreenRenderer::Create(impl_->resources, impl_->canvas);
    if (!impl_->captureRenderer) return false;
    impl_->captureRenderer->Render(*impl_->lastFrame);
    return impl_->captureRenderer->Capture(file);
}

std::vector<WindowEvent> WindowRenderer::PollEvents() {
    std::vector<WindowEvent> events;
    // Taken once, so all events of this call are placed by the same mapping.
    const detail::PointerMapping mapping = impl_->Mapping();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Events that translate to nothing are dropped, and the rest keep their order.
        if (auto translated = impl_->translator.Translate(event, mapping))
            events.push_back(std::move(*translated));
    }
    return events;
}

}  // namespace engine::draw
