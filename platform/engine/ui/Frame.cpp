/*
 * Turns window events into input and the UI into one draw list each frame. The services step polls
 * the window, passes quit, pause and resume to the engine, then delivers pointer events. The
 * render step rebuilds layout and walks the shown layers with a visitor that adds draw commands,
 * then hands the finished list to the display. The visitor keeps a stack of clip rectangles that
 * mirrors the masks pushed into the list, so each pushed mask needs its matching pop.
 */
#include "engine/ui/Frame.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/internal/LayerWalk.h"
#include "engine/ui/internal/Particles.h"

namespace engine::ui {
namespace {

// Emits each graphic's commands; graphics wholly outside the canvas or the masks are
// skipped, which keeps long scroll views cheap.
class DrawVisitor {
public:
    explicit DrawVisitor(draw::DrawList& list) : list_(list) {
        // The canvas itself is the bottom entry, so clips_.back() is valid even when no mask is
        // open.
        clips_.push_back({0, 0, static_cast<float>(kCanvas.width), static_cast<float>(kCanvas.height)});
    }

    bool Enter(GameObject&, const GroupState& groups) { return groups.alpha > 0; }

    void Visit(Graphic& graphic, const ResolvedRect& rect, const GroupState& groups) {
        const draw::Rect onCanvas = rect.OnCanvas();
        if (!Overlaps(onCanvas, clips_.back())) return;
        DrawContext context{.list = list_,
                            .fonts = Display::Fonts(),
                            .rect = onCanvas,
                            .local = rect.ToCanvasPixels(),
                            .scale = rect.Scale(),
                            .alpha = groups.alpha};
        // Culling above needed the upright box; a turned graphic is drawn from its own unturned
        // rectangle plus the transform that turns it.
        if (!rect.Upright()) {
            const DrawnRect drawn = rect.Drawn();
            context.rect = drawn.rect;
            context.transform = drawn.transform;
        }
        graphic.Draw(context);
    }

    void Visit(const ParticleEmitter& emitter, const ResolvedRect& rect, const GroupState& groups) {
        DrawParticles(emitter, rect, groups.alpha, list_);
    }

    // Culling goes by the upright box around a turned or shaped mask.
    void PushMask(const ResolvedRect& rect, const Picture* mask) {
        // Intersecting with the enclosing clip means the top entry alone accounts for every open
        // mask.
        clips_.push_back(Intersect(clips_.back(), rect.OnCanvas()));
        const DrawnRect drawn = rect.Drawn();
        list_.Add(
            draw::PushClipCommand{drawn.rect, drawn.transform, mask ? mask->handle : draw::PictureHandle{}});
    }

    void PopMask() {
        clips_.pop_back();
        list_.Add(draw::PopClipCommand{});
    }

private:
    draw::DrawList& list_;
    std::vector<draw::Rect> clips_;
};

}  // namespace

void BuildFrame(draw::DrawList& out) {
    // Layout comes first because the walk draws from the rectangles it sets.
    LayoutRebuilder::RebuildAll();
    out.Clear();
    DrawVisitor visitor(out);
    detail::WalkShownLayers(visitor);
}

void detail::RunServicesStep() {
    // This must come before FrameEvents is read, since it makes the polled events this frame's
    // input.
    engine::detail::BeginInputFrame(PollWindowEvents());
    for (const auto& e : Input::FrameEvents()) {
        switch (e.kind) {
            case draw::WindowEventKind::Quit:
                Engine::Quit();
                break;
            case draw::WindowEventKind::Pause:
            case draw::WindowEventKind::Resume:
                Engine::SetApplicationPaused(e.kind == draw::WindowEventKind::Pause);
                break;
            default:
                break;
        }
    }
    // Runs after the loop, so the engine has been told of a quit or pause before UI elements react
    // to the pointer.
    DeliverPointerEvents(Input::FrameEvents());
}

void detail::RunRenderStep() {
    draw::DrawList frame;
    BuildFrame(frame);
    PresentFrame(std::move(frame));
}

}  // namespace engine::ui
