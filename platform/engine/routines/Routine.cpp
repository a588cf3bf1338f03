/*
 * Passes control between nested routines and the scheduler. A routine awaiting another hands it
 * its task and starts it at once; when the inner one ends, control goes straight back to the outer
 * one. When the outermost ends, the task is marked finished and the scheduler destroys the frames.
 */
#include "engine/routines/Routine.h"

#include <exception>
#include <string>

#include "engine/internal/EngineState.h"
#include "engine/log/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    auto& child = handle_.promise();
    child.task = awaiting.promise().task;
    child.continuation = awaiting;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& p = finished.promise();
    if (!p.task) return std::noop_coroutine();
    // A stopped task must not run on, so control falls back to Scheduler::Resume, which releases
    // the whole chain.
    if (p.continuation && !p.task->stopped) return p.continuation;
    if (!p.continuation) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrown only to reach the message. Stopping the task also ends the routines awaiting
        // this one; the exception does not reach them.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log::Error("routine ended by an exception: " + what);
    if (task) task->stopped = true;
}

void Wait::await_suspend(Routine::Handle waiting) const {
    detail::RoutineTask* task = waiting.promise().task;
    if (!task) return;  // never happens for routines started through StartRoutine
    detail::State().routines.Suspend(*task, waiting, *this);
}

}  // namespace engine
