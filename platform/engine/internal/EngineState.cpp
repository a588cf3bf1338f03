#include "engine/internal/EngineState.h"

namespace engine::detail {
namespace {

std::unique_ptr<EngineState>& Current() {
    static std::unique_ptr<EngineState> state;
    return state;
}

std::unique_ptr<EngineState> MakeState(std::unique_ptr<Clock> clock) {
    auto state = std::make_unique<EngineState>();
    state->clock = clock ? std::move(clock) : std::make_unique<FakeClock>();
    state->time.clockOrigin = state->clock->Now();
    state->time.lastFrameClock = state->time.clockOrigin;
    return state;
}

}  // namespace

EngineState& State() {
    auto& state = Current();
    if (!state) state = MakeState(nullptr);
    return *state;
}

void ResetState(std::unique_ptr<Clock> clock) {
    auto& state = Current();
    if (state) {
        // The old world ends with its hooks while its state is still reachable.
        // Frames that end may destroy objects: those are freed before the templates go.
        state->world.Clear();
        state->routines.Clear();
        state->world.FreeDestroyed();
        state->resourceCache.clear();
        state.reset();
    }
    state = MakeState(std::move(clock));
}

}  // namespace engine::detail
