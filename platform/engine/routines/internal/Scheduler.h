#pragma once
// Internal: runs the routines and delayed calls of all components. Owned by the
// engine state; components reach it through their StartRoutine/Invoke members.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {
class Component;

namespace detail {

struct RoutineTask {
    std::uint64_t id = 0;
    ObjectHandle owner;
    std::coroutine_handle<> root;         // the routine that was started; owns the nested ones
    std::coroutine_handle<> resumePoint;  // the innermost routine, suspended in a wait
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    int frame = 0;
    std::uint64_t endOfFrameTicket = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class Scheduler {
public:
    ~Scheduler();

    std::uint64_t Start(Component& owner, Routine routine);
    void Stop(const Component& owner, std::uint64_t id);
    void StopAll(Component& owner);
    void Suspend(RoutineTask& task, std::coroutine_handle<> at, const Wait& wait);

    std::uint64_t Invoke(Component& owner, std::function<void()> action, double seconds);
    void CancelInvoke(const Component& owner, std::uint64_t id);  // id 0: all of the owner's
    bool IsInvoking(const Component& owner) const;

    void ResumeFrameWaits();  // after Update: time, frame and condition waits, then Invokes
    void ResumeEndOfFrame();  // after the render step
    void Clear();             // ends everything, at engine shutdown

private:
    struct Invocation {
        std::uint64_t id;
        ObjectHandle owner;
        double due;
        int frame;
        std::function<void()> action;
    };

    void Resume(RoutineTask& task);
    void Release(RoutineTask& task);
    template <class Match>
    void ReleaseWhere(Match&& match);
    bool ConditionHolds(RoutineTask& task);  // may release the task
    void Compact();
    bool Ready(const RoutineTask& task) const;

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<Invocation> invocations_;
    std::uint64_t lastId_ = 0;
    std::uint64_t endOfFramePhase_ = 0;
};

}  // namespace detail
}  // namespace engine
