// The headless clock against real time: simulated while nothing waits on the world, real
// while something does. The real waits here are a quarter of a second.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/time/Clock.h"

namespace engine {
namespace {

double RealSecondsFor(HeadlessClock& clock, double simulated) {
    const auto start = std::chrono::steady_clock::now();
    for (double t = clock.Now(), end = t + simulated; t < end;) clock.WaitUntil(t += 1.0 / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(HeadlessClock, KeepsToRealTimeOnlyWhileTold) {
    bool waiting = false;
    HeadlessClock clock([&] { return waiting; });
    RealSecondsFor(clock, 3600);  // an hour that passes at once, or the test would never end
    EXPECT_GE(clock.Now(), 3599.9);

    waiting = true;
    const double before = clock.Now();
    EXPECT_GE(RealSecondsFor(clock, 0.25), 0.24) << "no faster than real time";
    EXPECT_NEAR(clock.Now() - before, 0.25, 1.0 / 60);
}

}  // namespace
}  // namespace engine
