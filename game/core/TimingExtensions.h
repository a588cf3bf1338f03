#pragma once
// TimingExtensions: run a callback later, as a routine of the component that asks.
// The wait belongs to that owner, so it ends silently, without the callback, when the
// owner's object is switched off or destroyed or the owner stops its routines; an owner
// that is already switched off starts nothing. Screens use this for every deferred step.
//   TimingExtensions::DoAfterSeconds(*this, 0.5f, [self = engine::Ref(this)] { ... });
// Callbacks that reach other objects do it through Refs.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"

class TimingExtensions {
public:
    TimingExtensions() = delete;

    // After `seconds` of scaled game time; 0 or less calls the action at once.
    static void DoAfterSeconds(engine::Component& owner, float seconds, std::function<void()> action);
    // At the end of the current frame, after it has been drawn.
    static void DoOnEndOfFrame(engine::Component& owner, std::function<void()> action);

    // Text a does not hold text b (ordinal).
    static bool NotContains(std::string_view a, std::string_view b) {
        return a.find(b) == std::string_view::npos;
    }
};
