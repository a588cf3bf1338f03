#pragma once
// Internal: a tween or a sequence as the manager, or an enclosing sequence, runs it.
// Its time counts from its creation, delay included. Evaluate shows the state at a
// time, coming from the time shown last, loop by loop, so that a sequence can send
// the callbacks in between in order; it runs the completion callback the first time
// the end is reached moving forwards.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

class Playable {
public:
    virtual ~Playable() = default;

    // Settings, written through the handles before it starts.
    float delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::optional<int> id;
    ObjectHandle target;  // the object it moves; a sequence's owner
    ObjectHandle link;    // another object it must not outlive; none when not set
    std::function<void()> onComplete;

    bool nested = false;  // placed in a sequence, which runs it from then on
    bool killed = false;  // dies without another callback
    double elapsed = 0;   // top level: seconds run so far; 0 until its first step

    // Its objects are all alive (a sequence: the targets inside it too).
    virtual bool Alive() const;
    virtual double LoopDuration() const = 0;
    double TotalDuration() const;  // delay and every loop; infinite for endless loops
    bool Started() const { return started_; }
    bool Completed() const { return completed_; }

    void Evaluate(double time);
    // Shows the state at `time` without crossing anything; nothing before it started.
    void JumpToTime(double time);

protected:
    virtual void Begin() {}  // reads the start values, when it first reaches its start
    // Shows one loop moving from position `from` to `to` (0..LoopDuration), crossing
    // what lies between; `withFrom`: what lies exactly at `from` is crossed too.
    virtual void Show(double from, double to, bool withFrom) = 0;
    // Shows `position` without crossing anything (a restarting loop jumps back).
    virtual void JumpTo(double position) = 0;
    bool Dead() const { return killed || !Alive(); }

private:
    void Walk(double from, double to, bool withFrom);
    double Position(double time, int* loop) const;  // where in its loop a time since the start falls

    bool started_ = false;
    bool completed_ = false;
    double shown_ = 0;  // time since the start, last shown
};

}  // namespace engine::tween::detail
