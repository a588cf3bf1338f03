/*
 * Provides real time from the steady clock, and a headless time that moves only when waited on.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <thread>

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::WaitUntil(double time) {
    const double wait = time - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

HeadlessClock::HeadlessClock(std::function<bool()> keepToRealTime)
    : keepToRealTime_(std::move(keepToRealTime)), lastWaitEnd_(real_.Now()) {}

void HeadlessClock::WaitUntil(double time) {
    if (time <= now_) return;
    // Counted from the end of the last wait, so work done since then shortens the sleep: a 16 ms
    // step after 10 ms of work sleeps 6 ms.
    if (keepToRealTime_()) real_.WaitUntil(lastWaitEnd_ + (time - now_));
    now_ = time;
    lastWaitEnd_ = real_.Now();
}

}  // namespace engine
