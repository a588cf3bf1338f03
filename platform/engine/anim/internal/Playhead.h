#pragma once
// Internal: where a clip player or an animator state is in its clip. Time runs
// unwrapped (a looping clip's time keeps growing, so an animator can count loops);
// a clip that does not loop stops at the end it runs towards.
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::anim::detail {

struct Playhead {
    double time = 0;
    bool fresh = true;  // not moved since it was set: events exactly at `time` still count

    // Moves by `delta` seconds (negative runs backwards), adding the events it passes,
    // in the order met, to `crossed`. True when a clip that does not loop has reached
    // the end it runs towards; the time then rests on that end.
    bool Move(const AnimationClip& clip, double delta, std::vector<const ClipEvent*>& crossed);
    // The time within the clip to show: wrapped when it loops, else held at the ends.
    float PoseTime(const AnimationClip& clip) const;
};

}  // namespace engine::anim::detail
