#pragma once
// Clock: where the frame loop reads the time and waits for the next frame.
// SystemClock is the real one (window mode). FakeClock never sleeps: waiting
// moves it forward at once, so tests are deterministic. HeadlessClock is a FakeClock
// for headless runs that keeps to real time while the program waits on the world
// outside (a web request in flight), so that a minute of such a run is a real minute
// of network.
#include <functional>
#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;           // seconds, monotonic, any origin
    virtual void WaitUntil(double time) = 0;  // returns at or after `time`
};

class SystemClock final : public Clock {
public:
    double Now() const override;
    void WaitUntil(double time) override;
};

class FakeClock final : public Clock {
public:
    double Now() const override { return now_; }
    void WaitUntil(double time) override {
        if (time > now_) now_ = time;
    }
    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }

private:
    double now_ = 0;
};

class HeadlessClock final : public Clock {
public:
    explicit HeadlessClock(std::function<bool()> keepToRealTime);
    double Now() const override { return now_; }
    // Moves on at once, or, while keepToRealTime holds, once as much real time has passed
    // since the last wait.
    void WaitUntil(double time) override;

private:
    std::function<bool()> keepToRealTime_;
    SystemClock real_;
    double now_ = 0;
    double lastWaitEnd_;  // real time
};

}  // namespace engine
