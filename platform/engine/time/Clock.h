#pragma once
// Clock: where the frame loop reads the time and waits for the next frame.
// SystemClock is the real one (window mode). FakeClock never sleeps: waiting
// moves it forward at once, so headless runs and tests are deterministic.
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

}  // namespace engine
