// Deferred calls run as routines of their owner and die with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTest.h"
#include "engine/Engine.h"
#include "engine/time/Time.h"
#include "game/core/TimingExtensions.h"

namespace {

struct Waiter : engine::Component {};

class TimingExtensionsTest : public GameTest {
protected:
    // The object belongs to the engine, not to the fixture; once a test has destroyed it, this
    // reference must not be used again.
    Waiter& owner = *engine::GameObject::Create("Owner")->AddComponent<Waiter>();
    std::vector<std::string> calls;
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

}  // namespace

TEST_F(TimingExtensionsTest, NoDelayCallsAtOnceAndAnUnsetActionIsFine) {
    TimingExtensions::DoAfterSeconds(owner, 0, Record("now"));
    TimingExtensions::DoAfterSeconds(owner, -1, Record("negative"));
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "negative"}));
    // Calling an empty std::function throws, so both the immediate path and the delayed one have
    // to check for it. The two seconds stepped reach past the one-second wait.
    TimingExtensions::DoAfterSeconds(owner, 0, {});
    TimingExtensions::DoAfterSeconds(owner, 1, {});
    engine.StepSeconds(2);
}

TEST_F(TimingExtensionsTest, WaitsScaledGameTime) {
    TimingExtensions::DoAfterSeconds(owner, 2, Record("later"));
    engine::Time::SetTimeScale(0.5f);
    engine.StepSeconds(3.9);
    // 3.9 s at half speed are 1.95 game seconds, just short of the 2 asked for; the next 0.2 s
    // bring it to 2.05.
    EXPECT_TRUE(calls.empty()) << "half speed: 2 game seconds take 4";
    engine.StepSeconds(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"later"});
}

TEST_F(TimingExtensionsTest, EndsSilentlyWhenTheOwnerGoesAway) {
    TimingExtensions::DoAfterSeconds(owner, 2, Record("switched off"));
    engine.StepSeconds(1);
    // Half the wait is over here. The 2 s stepped after switching back on would more than cover
    // the rest, so an interrupted wait that resumed would be caught.
    owner.Owner().SetActive(false);
    owner.Owner().SetActive(true);
    engine.StepSeconds(2);
    EXPECT_TRUE(calls.empty()) << "switching off ends the wait for good";

    TimingExtensions::DoAfterSeconds(owner, 1, Record("stopped"));
    owner.StopAllRoutines();
    // Queued for the end of a frame that comes only after the owner is destroyed, so it must be
    // dropped with it.
    TimingExtensions::DoOnEndOfFrame(owner, Record("destroyed"));
    engine::Destroy(&owner.Owner());
    engine.StepSeconds(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimingExtensionsTest, AnInactiveOwnerStartsNothing) {
    owner.Owner().SetActive(false);
    TimingExtensions::DoAfterSeconds(owner, 1, Record("never"));
    TimingExtensions::DoOnEndOfFrame(owner, Record("never"));
    owner.Owner().SetActive(true);
    engine.StepSeconds(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimingExtensionsTest, EndOfFrameRunsAfterTheFrameIsDrawn) {
    const auto token = engine::Engine::RenderStep().Subscribe([this] { calls.push_back("drawn"); });
    TimingExtensions::DoOnEndOfFrame(owner, Record("end of frame"));
    EXPECT_TRUE(calls.empty());
    engine.StepFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"drawn", "end of frame"}));
    // The render step outlives this test, and the subscriber captures the fixture, so it has to be
    // taken off before the fixture goes.
    engine::Engine::RenderStep().Unsubscribe(token);
}

TEST(TimingExtensionsText, NotContainsIsOrdinal) {
    EXPECT_TRUE(TimingExtensions::NotContains("Hello", "hello"));
    EXPECT_FALSE(TimingExtensions::NotContains("Hello", "ell"));
    // Each text contains the empty one.
    EXPECT_FALSE(TimingExtensions::NotContains("Hello", ""));
}
