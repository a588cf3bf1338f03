#pragma once
// TimingExtensions: run a callback later, as a routine of the component that asks.
// The wait belongs to that owner, so it ends silently, without the callback, when the
// owner's object is switched off or destroyed or the owner stops its routines; an owner
// that is already switched off starts nothing. Screens use this for every deferred step.
//   TimingExtensions::DoAfterSeconds(*this, 0.5f, [self = engine::Ref(this)] { ... });
// Callbacks that reach other objects do it through Refs.
#include <functional>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

class TimingExtensions {
public:
    TimingExtensions() = delete;

    // After `seconds` of scaled game time; 0 or less calls the action at once.
    static void DoAfterSeconds(engine::Component& owner, float seconds, std::function<void()> action);
    // At the end of the current frame, after it has been drawn.
    static void DoOnEndOfFrame(engine::Component& owner, std::function<void()> action);

    // Plays the clip on the first clip player of the owner's object or its active children,
    // as the next form does.
    static void DoAfterAnimation(engine::Component& owner, std::string_view clipName, float speed,
                                 std::function<void()> onDone, float delay = 0);
    // Plays the named clip at `speed` and calls onDone once the player plays nothing. A clip
    // not yet playing starts from its first pose (its last when speed is 0 or less), held
    // for `delay` seconds, and shows it in this frame; a clip already playing only takes
    // the new speed. Every other routine of the owner stops, an earlier wait included.
    // Without a player, or when it holds no such clip, onDone runs at once.
    static void DoAfterAnimation(engine::Component& owner, engine::Animation* player,
                                 std::string_view clipName, float speed, std::function<void()> onDone,
                                 float delay = 0);
    // Looks at once, then once per frame, whether the player still plays a clip; calls
    // onDone as soon as it plays none (or is gone).
    static engine::Routine WaitAnimDone(engine::Ref<engine::Animation> player, std::function<void()> onDone);

    // Text a does not hold text b (ordinal).
    static bool NotContains(std::string_view a, std::string_view b) {
        return a.find(b) == std::string_view::npos;
    }
};
