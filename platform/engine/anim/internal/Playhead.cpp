#include "engine/anim/internal/Playhead.h"

#include <algorithm>
#include <cmath>

namespace engine::anim::detail {
namespace {

// A frame may pass many loops of a very short clip; their events are sent for the
// last few only.
constexpr double kMostLoopsPerMove = 16;

// Events whose time, shifted by `offset`, lies between `from` and `to` (`from` itself
// only when `withFrom`), in the order of travel.
void Collect(const AnimationClip& clip, double offset, double from, double to, bool withFrom,
             std::vector<const ClipEvent*>& out) {
    const auto& events = clip.Events();
    if (to >= from) {
        for (const auto& e : events) {
            const double t = offset + e.time;
            if ((t > from || (withFrom && t == from)) && t <= to) out.push_back(&e);
        }
    } else {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            const double t = offset + it->time;
            if ((t < from || (withFrom && t == from)) && t >= to) out.push_back(&*it);
        }
    }
}

}  // namespace

bool Playhead::Move(const AnimationClip& clip, double delta, std::vector<const ClipEvent*>& crossed) {
    if (delta == 0) return false;
    const double length = clip.Length();
    const double from = time;
    const bool withFrom = fresh;
    fresh = false;
    if (!clip.Loops()) {
        bool ended = false;
        time += delta;
        if (delta > 0 && time >= length) ended = true, time = length;
        if (delta < 0 && time <= 0) ended = true, time = 0;
        Collect(clip, 0, from, time, withFrom, crossed);
        return ended;
    }
    if (length <= 0) return false;  // a looping clip without length holds its pose
    time += delta;
    // Each pass of the loop is collected on its own, in the order of travel.
    const double first = std::floor(from / length);
    const double last = std::floor(time / length);
    const double step = delta > 0 ? 1 : -1;
    double loop = std::abs(last - first) > kMostLoopsPerMove ? last - step * kMostLoopsPerMove : first;
    for (;; loop += step) {
        Collect(clip, loop * length, loop == first ? from : (delta > 0 ? loop * length : (loop + 1) * length),
                time, loop == first ? withFrom : true, crossed);
        if (loop == last) break;
    }
    return false;
}

float Playhead::PoseTime(const AnimationClip& clip) const {
    const double length = clip.Length();
    if (!clip.Loops()) return static_cast<float>(std::clamp(time, 0.0, length));
    if (length <= 0) return 0;
    double t = std::fmod(time, length);
    if (t < 0) t += length;
    return static_cast<float>(t);
}

}  // namespace engine::anim::detail
