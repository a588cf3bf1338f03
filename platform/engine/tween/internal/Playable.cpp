#include "engine/tween/internal/Playable.h"

#include <algorithm>
#include <cmath>

namespace engine::tween::detail {
namespace {

// A frame may pass many loops of a very short tween; only the last few are walked.
constexpr int kMostLoopsPerWalk = 16;

bool Resolves(ObjectHandle handle) {
    return handle.index == 0 || engine::detail::Resolve(handle) != nullptr;
}

}  // namespace

bool Playable::Alive() const {
    return Resolves(target) && Resolves(link);
}

double Playable::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + LoopDuration() * loops;
}

double Playable::Position(double time, int* loop) const {
    const double length = LoopDuration();
    double k = std::floor(time / length);
    if (loops >= 0) k = std::min<double>(k, loops - 1);
    *loop = static_cast<int>(std::min<double>(k, std::numeric_limits<int>::max()));
    const double local = std::clamp(time - k * length, 0.0, length);
    return loopType == LoopType::Yoyo && *loop % 2 == 1 ? length - local : local;
}

void Playable::Walk(double from, double to, bool withFrom) {
    const double length = LoopDuration();
    int first = 0, last = 0;
    const double a = Position(from, &first);
    const double b = Position(to, &last);
    if (first == last) return Show(a, b, withFrom);
    const bool yoyo = loopType == LoopType::Yoyo;
    // The positions a loop starts and ends at, in the direction of the walk.
    const auto backwards = [&](int k) { return yoyo && k % 2 == 1; };
    const int step = last > first ? 1 : -1;
    const auto entry = [&](int k) { return (backwards(k) != (step < 0)) ? length : 0.0; };
    const auto exit = [&](int k) { return length - entry(k); };
    Show(a, exit(first), withFrom);
    int k = std::abs(last - first) > kMostLoopsPerWalk ? last - step * kMostLoopsPerWalk : first + step;
    for (;; k += step) {
        if (Dead()) return;
        // A yoyo turns where it is; a restart jumps back, and what lies at the start
        // is crossed again.
        if (!yoyo) JumpTo(entry(k));
        Show(entry(k), k == last ? b : exit(k), !yoyo);
        if (k == last) return;
    }
}

void Playable::Evaluate(double time) {
    const double t = time - delay;
    if (t < 0) {
        // Only an enclosing sequence running backwards takes it back before its start.
        if (started_) JumpToTime(delay);
        return;
    }
    const bool first = !started_;
    if (first) {
        started_ = true;
        Begin();
        if (Dead()) return;
    }
    const double total = LoopDuration() > 0 ? TotalDuration() - delay : 0;
    const double now = std::min(t, total);
    if (LoopDuration() > 0) {
        Walk(first ? 0 : shown_, now, first);
    } else {
        Show(0, 0, first);
    }
    shown_ = now;
    if (Dead()) return;
    if (now < total) {
        completed_ = false;
    } else if (!completed_) {
        completed_ = true;
        if (onComplete) onComplete();
    }
}

void Playable::JumpToTime(double time) {
    if (!started_) return;
    const double total = LoopDuration() > 0 ? TotalDuration() - delay : 0;
    shown_ = std::clamp(time - delay, 0.0, total);
    int loop = 0;
    JumpTo(LoopDuration() > 0 ? Position(shown_, &loop) : 0);
    completed_ = shown_ >= total;
}

}  // namespace engine::tween::detail
