/*
 * Registers the episode scene's runner; its Awake asks for 30 frames per second before the base
 * Awake runs.
 */
#include "game/episode/RunnerNarrative.h"

#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"

static const engine::ComponentRegistration<RunnerNarrative> registration("RunnerNarrative");

void RunnerNarrative::Describe(engine::ComponentType<RunnerNarrative>& type) {
    type.Inherit<Runner>();
}

void RunnerNarrative::Awake() {
    engine::Time::SetTargetFrameRate(30);  // until the episode starts
    Runner::Awake();
}
