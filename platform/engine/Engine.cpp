/*
 * Holds one engine state for the process and drives it frame by frame. Frame measures time once,
 * runs the game's work in a fixed order from services to drawing, and frees destroyed objects at
 * the end. Run repeats Frame and waits on the clock between frames to keep the target rate. Start
 * has to come first, because Frame and Run use the clock it installs.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/internal/Lifecycle.h"
#include "engine/internal/EngineState.h"
#include "engine/packages/PackageRequest.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Targets.h"
#include "engine/ui/Frame.h"
#include "engine/ui/Geometry.h"
#include "engine/web/WebRequest.h"

namespace engine {
namespace {

// Counts frame time in from the clock, capped, then the fixed steps it allows.
void AdvanceTime(detail::TimeState& t, Clock& clock) {
    const double now = clock.Now();
    // A clock that steps back counts as no time, and a long stall is cut to the maximum. With a
    // maximum of 0.1 and a time scale of 0.5, a stall of 2 seconds gives an unscaled delta of 0.1
    // and a delta of 0.05.
    const double real = std::max(0.0, now - t.lastFrameClock);
    t.lastFrameClock = now;
    t.unscaledDelta = static_cast<float>(std::min<double>(real, Time::MaximumDeltaTime));
    t.delta = t.unscaledDelta * t.timeScale;
    t.unscaledTotal += t.unscaledDelta;
    t.total += t.delta;
    t.fixedAccumulator += t.delta;
    ++t.frameCount;
}

void RunFixedSteps(detail::EngineState& s) {
    auto& t = s.time;
    // The margin lets a step run when rounding leaves the accumulator a hair short. With a fixed
    // delta of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 into the next frame.
    constexpr double kMargin = 1e-9;
    while (t.fixedAccumulator + kMargin >= t.fixedDelta) {
        t.fixedAccumulator -= t.fixedDelta;
        t.inFixedStep = true;
        s.world.ForEachRunning([](Component& c) { detail::Lifecycle::FixedUpdate(c); });
        t.inFixedStep = false;
    }
}

}  // namespace

void Engine::Start(std::unique_ptr<Clock> clock) {
    detail::ResetState(std::move(clock));
    // Web answers reach the game only here, on the main thread, once per frame; package
    // requests right after, so that a finished download is taken in the same frame.
    ServicesStep().Subscribe([] {
        web::PollShared();
        packages::PollRequests();
    });
    // Input is read once per frame, before any component runs; the UI is drawn after all of them.
    ServicesStep().Subscribe([] { ui::detail::RunServicesStep(); });
    RenderStep().Subscribe([] { ui::detail::RunRenderStep(); });
    SetAnchorOffsetFunction([](const GameObject& object) { return ui::AnchorReference(object); });
}

void Engine::Shutdown() {
    detail::ResetState(nullptr);
}

void Engine::Frame() {
    auto& s = detail::State();
    AdvanceTime(s.time, *s.clock);
    s.servicesStep.Raise();
    s.world.RunStarts();
    RunFixedSteps(s);
    // Picks up what the fixed steps created, so that it is started before its first Update.
    s.world.RunStarts();
    s.world.ForEachRunning([](Component& c) { detail::Lifecycle::Update(c); });
    s.routines.ResumeFrameWaits();
    s.tweens.Advance();
    s.animationStep.Raise();
    s.world.ForEachRunning([](Component& c) { detail::Lifecycle::LateUpdate(c); });
    s.renderStep.Raise();
    s.routines.ResumeEndOfFrame();
    s.world.FreeDestroyed();
    detail::ApplyPendingSceneLoad();
    s.world.FreeDestroyed();
    s.world.Compact();
}

int Engine::Run(const RunLimits& limits) {
    auto& clock = GetClock();
    const double start = clock.Now();
    double next = start;
    int frames = 0;
    while (!QuitRequested()) {
        Frame();
        ++frames;
        if (limits.frames > 0 && frames >= limits.frames) break;
        // A late loop catches up by one interval at most. With an interval of 0.02, a target of
        // 1.00 and a frame that ends at 1.50, the next target is 1.48, which is already past, so
        // the next frame runs without a wait.
        next = std::max(next + Time::FrameInterval(), clock.Now() - Time::FrameInterval());
        clock.WaitUntil(next);
        if (limits.seconds > 0 && clock.Now() - start >= limits.seconds) break;
    }
    return frames;
}

Clock& Engine::GetClock() {
    return *detail::State().clock;
}

Event<>& Engine::ServicesStep() {
    return detail::State().servicesStep;
}
Event<>& Engine::AnimationStep() {
    return detail::State().animationStep;
}
Event<>& Engine::RenderStep() {
    return detail::State().renderStep;
}

void Engine::SetApplicationPaused(bool paused) {
    auto& s = detail::State();
    if (s.paused == paused) return;
    s.paused = paused;
    // The pause hooks may add root objects, which would invalidate a loop over the world's own
    // list, so the loop runs on a copy.
    std::vector<GameObject*> roots;
    for (const auto& r : s.world.roots) roots.push_back(r.get());
    for (GameObject* r : roots) detail::Lifecycle::Pause(*r, paused);
}

bool Engine::IsApplicationPaused() {
    return detail::State().paused;
}

void Engine::Quit() {
    auto& s = detail::State();
    // The flag is set before the hook runs, so a hook that calls Quit itself returns here instead
    // of recursing.
    if (std::exchange(s.quitRequested, true)) return;
    if (s.quitHook) s.quitHook();
}

void Engine::SetQuitHook(std::function<void()> hook) {
    detail::State().quitHook = std::move(hook);
}
bool Engine::QuitRequested() {
    return detail::State().quitRequested;
}

}  // namespace engine
