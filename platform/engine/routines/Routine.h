#pragma once
// Routines: step-wise work of a component, written as C++20 coroutines.
//
//   Routine Curtain::Close(float seconds) {
//       co_await EndOfFrame();              // after this frame has been drawn
//       co_await WaitForSeconds(seconds);   // scaled game time
//       co_await PlayOut();                 // another Routine: waits until it ends
//       co_await WaitUntil([this] { return ready; });
//       Destroy(&Owner());
//   }
//   curtain->StartRoutine(curtain->Close(2));   // also from outside code
//
// A routine runs inside StartRoutine up to its first wait. It belongs to the
// component it was started on and ends silently, its frames destroyed without
// running the rest, when that component's object is switched off or the component
// is destroyed, or on StopRoutine/StopAllRoutines. So a member routine of the owner
// may use `this` after every wait; a routine started on another component must
// reach anything else through Refs.
// Every wait except EndOfFrame resumes after Update, in the next frame at the
// earliest; EndOfFrame resumes after the render step of the current frame.
// Never write a routine as a lambda with captures (the captures die with the lambda
// object); give it parameters instead. An exception escaping a routine ends it with
// an error log line.
#include <coroutine>
#include <functional>

namespace engine {

namespace detail {
struct RoutineTask;
}

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    Handle Release() noexcept;  // the scheduler takes the frame over

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

enum class WaitKind {
    ScaledSeconds,  // game time, follows the time scale
    RealSeconds,    // the clock, ignores the time scale
    NextFrame,
    EndOfFrame,  // after the render step
    Condition,   // checked at once, then once per frame
};

struct Wait {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == WaitKind::Condition && (!condition || condition()); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

inline Wait WaitForSeconds(double seconds) {
    return {WaitKind::ScaledSeconds, seconds, {}};
}
inline Wait WaitForSecondsRealtime(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
inline Wait NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
inline Wait EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
inline Wait WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}
inline Wait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
