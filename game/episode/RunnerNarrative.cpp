#include "game/episode/RunnerNarrative.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<RunnerNarrative> registration("RunnerNarrative");

void RunnerNarrative::Describe(engine::ComponentType<RunnerNarrative>& type) {
    type.Inherit<Runner>();
}
