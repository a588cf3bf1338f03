/*
 * Runs callbacks later as routines on the given owner, or at once when there is nothing to wait
 * for. The animation form first sets up the clip, then waits until the player stops playing.
 */
#include "game/core/helpers/TimingExtensions.h"

#include "engine/routines/Routine.h"
#include "game/core/helpers/ActionExtensions.h"

namespace {

// Both parameters are taken by value: the routine outlives the call that starts it, and references
// could dangle.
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

void TimingExtensions::DoAfterAnimation(engine::Component& owner, std::string_view clipName, float speed,
                                        std::function<void()> onDone, float delay) {
    DoAfterAnimation(owner, owner.GetComponentInChildren<engine::Animation>(), clipName, speed,
                     std::move(onDone), delay);
}

void TimingExtensions::DoAfterAnimation(engine::Component& owner, engine::Animation* player,
                                        std::string_view clipName, float speed, std::function<void()> onDone,
                                        float delay) {
    engine::AnimationState* clip = player ? player->State(clipName) : nullptr;
    if (!clip) {
        ActionExtensions::SafeInvoke(onDone);
        return;
    }
    clip->speed = speed;
    // The delay lies before the clip's start in the direction of play: with delay 0.5, speed 1
    // starts at -0.5, and speed -1 starts a clip of length 3 at 3.5. A clip already playing keeps
    // its position and ignores the delay.
    if (!player->IsPlaying(clipName)) {
        clip->SetTime(speed > 0 ? -delay : clip->Length() + delay);
        player->Play(clipName);
        player->Sample();
    }
    // Also drops the owner's other pending routines, such as those of DoAfterSeconds. It has to
    // precede StartRoutine, or it would stop the new wait as well.
    owner.StopAllRoutines();
    owner.StartRoutine(WaitAnimDone(player, std::move(onDone)));
}

engine::Routine TimingExtensions::WaitAnimDone(engine::Ref<engine::Animation> player,
                                               std::function<void()> onDone) {
    // A destroyed player reads as empty, which ends the wait and still calls onDone.
    co_await engine::WaitWhile([player] { return player && player->IsPlaying(); });
    ActionExtensions::SafeInvoke(onDone);
}
