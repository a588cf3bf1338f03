#pragma once
// Internal: everything one running engine holds. Engine::Start makes a fresh one;
// the public facades (Time, SceneManager, Resources, GameObject...) read it.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/internal/World.h"
#include "engine/events/Event.h"
#include "engine/routines/internal/Scheduler.h"
#include "engine/time/Clock.h"
#include "engine/tween/internal/TweenManager.h"

namespace engine::detail {

struct TimeState {
    double clockOrigin = 0;  // clock reading when the engine started
    double lastFrameClock = 0;
    float delta = 0;
    float unscaledDelta = 0;
    double total = 0;
    double unscaledTotal = 0;
    float timeScale = 1;
    int frameCount = 0;
    float fixedDelta = 0.02f;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
    double sceneLoadTotal = 0;
    int targetFrameRate = -1;
};

struct SceneState {
    std::string activeName;
    std::string pendingName;  // load requested for the end of the frame; "" = none
    Event<const std::string&> loaded;
};

struct EngineState {
    std::unique_ptr<Clock> clock;
    TimeState time;
    // Declared before the world so that it is destroyed after it: freeing objects
    // may end routines.
    Scheduler routines;
    tween::detail::TweenManager tweens;  // likewise: OnDestroy may kill tweens
    World world;
    SceneState scenes;
    std::unordered_map<std::string, std::shared_ptr<void>> resourceCache;
    std::set<std::string> resourcesLoading;  // guards templates that reference each other
    Event<> servicesStep;
    Event<> animationStep;
    Event<> renderStep;
    bool quitRequested = false;
    std::function<void()> quitHook;
    bool paused = false;
};

EngineState& State();
void ResetState(std::unique_ptr<Clock> clock);  // ends the old engine cleanly first

}  // namespace engine::detail
