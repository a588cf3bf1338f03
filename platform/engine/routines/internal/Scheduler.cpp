/*
 * Runs routines and delayed calls as frames pass. Start takes over a coroutine frame and runs it
 * to its first wait, which calls Suspend to record where and when to go on. ResumeFrameWaits and
 * ResumeEndOfFrame resume what has come due, and Release destroys the frames of a task that has
 * ended or been stopped. Ended entries stay in the lists until Compact, because both passes walk
 * them by index while the code they run may start or stop routines.
 */
#include "engine/routines/internal/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine::detail {
namespace {

// Waits measured in seconds resume once the time has come within this margin, so
// that 30 frames of 1/60 s end a 0.5 s wait despite rounding.
constexpr double kTimeMargin = 1e-6;

}  // namespace

Scheduler::~Scheduler() {
    Clear();
}

std::uint64_t Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    if (!owner.IsAlive() || !owner.Owner().ActiveInHierarchy()) {
        log::Warning("routine not started: " + owner.Owner().Path() + " is inactive or destroyed");
        handle.destroy();
        return 0;
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = ++lastId_;
    task->owner = owner.Handle();
    task->root = handle;
    task->resumePoint = handle;
    // Must be set before the first Resume: a wait finds its task through the promise, and nested
    // routines inherit it from there.
    handle.promise().task = task.get();
    ++owner.routineCount_;
    RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    // The routine may end within this call. Its id is returned all the same, and its entry stays,
    // without a root, until the next Compact.
    Resume(t);
    return t.id;
}

// The handle is that of the innermost routine waiting, not necessarily the root, so resuming goes
// on exactly there.
void Scheduler::Suspend(RoutineTask& task, std::coroutine_handle<> at, const Wait& wait) {
    task.resumePoint = at;
    task.kind = wait.kind;
    task.frame = Time::FrameCount();
    task.condition = wait.condition;
    task.endOfFrameTicket = endOfFramePhase_;
    if (wait.kind == WaitKind::ScaledSeconds) task.until = Time::TotalTime() + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) task.until = Time::RealtimeSinceStartup() + wait.seconds;
}

void Scheduler::Resume(RoutineTask& task) {
    std::coroutine_handle<> at = task.resumePoint;
    // Cleared first, because the routine sets a new resume point if it waits again. While it is
    // empty, the passes skip the task.
    task.resumePoint = {};
    task.running = true;
    at.resume();
    task.running = false;
    if (task.finished || task.stopped) Release(task);
}

void Scheduler::Release(RoutineTask& task) {
    task.stopped = true;
    // A frame must not be destroyed while it executes. A routine that stops itself is only flagged
    // here, and runs on to its next wait or its end.
    if (task.running || !task.root) return;  // Resume releases it when the routine suspends
    std::coroutine_handle<> root = task.root;
    // Emptied before the frame is destroyed, so that destructors of its locals which stop routines
    // do not release this task a second time.
    task.root = {};
    task.resumePoint = {};
    task.condition = nullptr;
    if (auto* owner = static_cast<Component*>(Resolve(task.owner))) --owner->routineCount_;
    root.destroy();  // destroys the nested routines' frames with it
}

template <class Match>
void Scheduler::ReleaseWhere(Match&& match) {
    // By index: a destroyed frame's locals may start routines, which grows the list.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->root && match(*tasks_[i])) Release(*tasks_[i]);
    }
}

void Scheduler::Stop(const Component& owner, std::uint64_t id) {
    const ObjectHandle handle = owner.Handle();
    ReleaseWhere([&](const RoutineTask& t) { return t.id == id && t.owner == handle; });
}

void Scheduler::StopAll(Component& owner) {
    // The count spares a walk through the whole list for components without routines.
    if (owner.routineCount_ == 0) return;
    const ObjectHandle handle = owner.Handle();
    ReleaseWhere([&](const RoutineTask& t) { return t.owner == handle; });
}

// Unlike Start, this does not ask whether the object is active. Ids come from the same counter as
// those of routines, and 0 means that nothing was scheduled.
std::uint64_t Scheduler::Invoke(Component& owner, std::function<void()> action, double seconds) {
    if (!owner.IsAlive() || owner.Owner().IsTemplate() || !action) return 0;
    invocations_.push_back(
        {++lastId_, owner.Handle(), Time::TotalTime() + seconds, Time::FrameCount(), std::move(action)});
    return lastId_;
}

void Scheduler::CancelInvoke(const Component& owner, std::uint64_t id) {
    for (auto& inv : invocations_) {
        // An id of 0 cancels all calls of the owner. Entries are emptied rather than erased, since
        // ResumeFrameWaits may be walking the list at this moment.
        if (inv.owner == owner.Handle() && (id == 0 || inv.id == id)) inv.action = nullptr;
    }
}

bool Scheduler::IsInvoking(const Component& owner) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& inv) { return inv.action && inv.owner == owner.Handle(); });
}

bool Scheduler::Ready(const RoutineTask& t) const {
    // Even a wait of 0 seconds begun in frame 10 resumes in frame 11 at the earliest.
    if (Time::FrameCount() <= t.frame) return false;
    switch (t.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return Time::TotalTime() + kTimeMargin >= t.until;
        case WaitKind::RealSeconds:
            return Time::RealtimeSinceStartup() + kTimeMargin >= t.until;
        case WaitKind::Condition:
            return true;  // checked by ConditionHolds
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

bool Scheduler::ConditionHolds(RoutineTask& t) {
    // The condition may stop its own routine: while it runs, the release waits, and
    // the condition lives here rather than in the task the release clears.
    std::function<bool()> condition = std::move(t.condition);
    t.condition = nullptr;
    t.running = true;
    const bool holds = !condition || condition();
    t.running = false;
    if (t.stopped) {
        Release(t);
        return false;
    }
    // Put back for the check in the next frame, as it was moved out of the task above.
    if (!holds) t.condition = std::move(condition);
    return holds;
}

void Scheduler::ResumeFrameWaits() {
    // Taken before the loop, so routines started during this pass, which have already run to their
    // first wait, are not visited in it.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.root || t.stopped || !t.resumePoint || !Ready(t)) continue;
        if (t.kind == WaitKind::Condition && !ConditionHolds(t)) continue;
        Resume(t);
    }
    // Counted after the routines have run, so calls they add are visited too, but the frame test
    // below holds those back until the next frame.
    const std::size_t invocationCount = invocations_.size();
    for (std::size_t i = 0; i < invocationCount; ++i) {
        Invocation& inv = invocations_[i];
        if (!inv.action || !Resolve(inv.owner)) {
            inv.action = nullptr;
            continue;
        }
        if (Time::FrameCount() > inv.frame && Time::TotalTime() + kTimeMargin >= inv.due) {
            // Moved out and emptied before the call, so the action fires once and survives the
            // list being reallocated while it runs.
            auto action = std::move(inv.action);
            inv.action = nullptr;
            action();  // may add invocations: `inv` is not used after this
        }
    }
    Compact();
}

void Scheduler::ResumeEndOfFrame() {
    // A wait begun in phase 5 carries ticket 5 and is due once this becomes 6. One begun while
    // phase 6 is running carries 6 and is left for the next frame's phase.
    ++endOfFramePhase_;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.root && !t.stopped && t.resumePoint && t.kind == WaitKind::EndOfFrame &&
            t.endOfFrameTicket < endOfFramePhase_) {
            Resume(t);
        }
    }
    Compact();
}

// Called after the loops of a pass, because erasing shifts the entries that they reach by index.
void Scheduler::Compact() {
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return !t->root; });
    std::erase_if(invocations_, [](const Invocation& inv) { return !inv.action; });
}

void Scheduler::Clear() {
    // Frames are destroyed before the list is emptied, while each owner's routine count can still
    // be brought down.
    ReleaseWhere([](const RoutineTask&) { return true; });
    tasks_.clear();
    invocations_.clear();
}

}  // namespace engine::detail
