/*
 * Steps an engine by hand and checks what game code reads back: scaled and unscaled deltas,
 * totals, fixed-step counts and the moment the run loop ends. Time scale, frame count and quit
 * state are reached through static calls, so the Timing tests lean on their fixture for a fresh
 * start. The last test checks the reset mechanism itself, with a counter that outlives any one
 * engine.
 */
#include <gmock/gmock.h>

#include "../support/TestComponents.h"
#include "engine/Engine.h"
#include "engine/core/TestReset.h"
#include "engine/time/Time.h"

using engine::Engine;
using engine::GameObject;
using engine::Time;

namespace enginetest {
namespace {

struct StepCounter : engine::Component {
    int fixedSteps = 0;
    float deltaInFixedStep = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        deltaInFixedStep = Time::DeltaTime();
    }
};

using Timing = EngineFixture;

TEST_F(Timing, DeltasTotalsAndFrameCountFollowTheClockAndTheScale) {
    Time::SetTimeScale(0.5f);
    engine.StepFrame(0.1);
    engine.StepFrame(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::TotalTime(), 0.1, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.2, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);

    // 0.2 s have already passed, so real time reads 0.2 + 5 = 5.2 while the frame's own delta
    // stops at the cap.
    engine.StepFrame(5);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime) << "a stall is capped";
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 5.2, 1e-9) << "real time is not";
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::TimeScale(), 0);
}

TEST_F(Timing, FixedStepsCatchUpWithSeveralStepsPerFrame) {
    auto* counter = GameObject::Create("A")->AddComponent<StepCounter>();
    engine.StepSeconds(1);
    // 1 s / 0.02 s gives 50 steps; the margin of one allows for rounding at the last frame.
    EXPECT_NEAR(counter->fixedSteps, 50, 1);
    EXPECT_FLOAT_EQ(counter->deltaInFixedStep, 0.02f);

    Time::SetTimeScale(4);
    counter->fixedSteps = 0;
    engine.StepFrame(0.05);
    EXPECT_EQ(counter->fixedSteps, 10) << "0.2 s of game time in one frame";
    Time::SetTimeScale(0);
    engine.StepFrames(5);
    EXPECT_EQ(counter->fixedSteps, 10);
}

TEST_F(Timing, RunStopsAtItsLimitsOrAQuitWithoutWaitingOnAFakeClock) {
    EXPECT_EQ(Engine::Run({.frames = 10}), 10);
    const int before = Time::FrameCount();
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(Engine::Run({.seconds = 1}), 30);
    EXPECT_EQ(Time::FrameCount() - before, 30);

    Engine::ServicesStep().Subscribe([] {
        if (Time::FrameCount() == 50) Engine::Quit();
    });
    // No limit is given, so the subscriber has to end this run; 10 + 30 frames are already
    // counted, which leaves ten.
    Engine::Run({});
    EXPECT_EQ(Time::FrameCount(), 50);
    EXPECT_TRUE(Engine::QuitRequested());
}

// The game saves in the hook: it must run before Run returns, once however many ask.
TEST_F(Timing, TheFirstQuitRequestRunsTheQuitHookOnceAndAFreshEngineHasNone) {
    int runs = 0;
    Engine::SetQuitHook([&] {
        ++runs;
        Engine::Quit();  // a hook that quits again does not run twice
    });
    Engine::ServicesStep().Subscribe([] { Engine::Quit(); });
    Engine::Run({});
    Engine::Quit();
    EXPECT_EQ(runs, 1);

    engine.Restart();
    Engine::Quit();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

int processWideCounter = 0;
engine::TestReset resetCounter{[] { processWideCounter = 0; }};

TEST(TestResets, TheTestEngineRunsEveryRegisteredResetBeforeAndAfter) {
    processWideCounter = 5;
    {
        engine::testing::TestEngine engine;
        EXPECT_EQ(processWideCounter, 0);
        // A second dirty value, so that the check after the scope proves a reset on destruction
        // and not just the earlier one.
        processWideCounter = 7;
        EXPECT_TRUE(std::filesystem::is_directory(engine.Folder()));
    }
    EXPECT_EQ(processWideCounter, 0);
}

}  // namespace
}  // namespace enginetest
