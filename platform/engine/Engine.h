#pragma once
// The engine: one process-wide world of objects, run frame by frame on a clock.
// Engine::Start makes a fresh engine (no objects, no routines, time at zero, empty
// resource cache); Run drives frames until a limit or a quit request, pacing them
// at the target frame rate on the engine's clock (a FakeClock makes that instant).
// The order of the work inside a frame is written down in core/GameObject.h.
//
// Seams for the layers above, both plain events raised on the main thread:
//   ServicesStep  early in every frame, before Start and the updates: polling
//                 services (web requests, the kits' stand-ins delivering results,
//                 input) run here. The engine polls its own web and package
//                 requests here.
//   AnimationStep after Update and the routines, before LateUpdate: tweens advance
//                 first (the engine runs them itself), then every running clip player,
//                 animator and particle emitter, so that LateUpdate and drawing see
//                 this frame's pose and an animator wins over a tween on one value.
//   RenderStep    after LateUpdate and before the end-of-frame routine waits: the
//                 drawing backend draws the frame here.
// All are part of the engine state: subscribe after Start.
#include <functional>
#include <memory>

#include "engine/events/Event.h"
#include "engine/time/Clock.h"

namespace engine {

struct RunLimits {
    int frames = 0;      // stop after this many frames; 0 = no limit
    double seconds = 0;  // stop once this much clock time has passed; 0 = no limit
};

class Engine {
public:
    static void Start(std::unique_ptr<Clock> clock);  // ends the previous engine first
    static void Shutdown();                           // ends every object with its hooks

    static void Frame();                      // runs one frame now
    static int Run(const RunLimits& limits);  // the number of frames run
    static Clock& GetClock();

    static Event<>& ServicesStep();
    static Event<>& AnimationStep();
    static Event<>& RenderStep();

    // The app goes to the background (true) or comes back (false): every active
    // component hears OnApplicationPause. Whether frames go on meanwhile is the host's choice.
    static void SetApplicationPaused(bool paused);
    static bool IsApplicationPaused();

    // Every orderly end (the window closed, a stop signal, the game's own exit) comes
    // here. The first request runs the quit hook at once, so that what the player did is
    // stored before the engine stops; Run returns after the current frame.
    static void Quit();
    static bool QuitRequested();
    // The game's work on quitting (saving); Start clears it. Empty: quitting does nothing more.
    static void SetQuitHook(std::function<void()> hook);
};

}  // namespace engine
