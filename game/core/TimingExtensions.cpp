/*
 * Both calls pair a wait with a callback and hand them to one shared coroutine, which the owner
 * runs.
 */
#include "game/core/TimingExtensions.h"

#include "engine/routines/Routine.h"
#include "game/core/ActionExtensions.h"

namespace {

// Both parameters are taken by value: the coroutine outlives the call that started it, so
// references to the caller's variables would dangle.
engine::Routine CallAfter(engine::Wait wait, std::function<void()> action) {
    co_await wait;
    ActionExtensions::SafeInvoke(action);
}

}  // namespace

void TimingExtensions::DoAfterSeconds(engine::Component& owner, float seconds, std::function<void()> action) {
    if (seconds <= 0) {
        ActionExtensions::SafeInvoke(action);
        return;
    }
    owner.StartRoutine(CallAfter(engine::WaitForSeconds(seconds), std::move(action)));
}

void TimingExtensions::DoOnEndOfFrame(engine::Component& owner, std::function<void()> action) {
    owner.StartRoutine(CallAfter(engine::EndOfFrame(), std::move(action)));
}
