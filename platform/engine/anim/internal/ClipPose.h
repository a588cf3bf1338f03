#pragma once
// Internal: what clip players and animators do with a clip once they know its time:
// write its pose onto the objects it names and send its events.
#include <functional>
#include <span>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace engine::anim::detail {

// Writes every track's value at `time` onto the objects below `root` (by path, inactive
// ones included). A track whose object or alpha/colour target is missing is passed over.
void ApplyPose(const AnimationClip& clip, float time, GameObject& root);

// Calls each event's method on every component of `object` that has it, in order,
// for as long as `stillPlaying` holds (an event may stop the clip or destroy the object).
void SendEvents(GameObject& object, std::span<const ClipEvent* const> events,
                const std::function<bool()>& stillPlaying);

}  // namespace engine::anim::detail
