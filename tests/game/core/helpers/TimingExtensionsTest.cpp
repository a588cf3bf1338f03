// Deferred calls run as routines of their owner and die with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/time/Time.h"
#include "game/core/helpers/TimingExtensions.h"

namespace {

// An empty component: the deferred calls need one as the owner of their routines.
struct Waiter : engine::Component {};

class TimingExtensionsTest : public GameTest {
protected:
    // Each test builds its own fixture and so gets a new owner. The reference is no longer usable
    // once a test has destroyed the object.
    Waiter& owner = *engine::GameObject::Create("Owner")->AddComponent<Waiter>();
    std::vector<std::string> calls;
    // The action keeps its own copy of the text and appends it when run, so calls shows both which
    // actions ran and in what order.
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

}  // namespace

TEST_F(TimingExtensionsTest, NoDelayCallsAtOnceAndAnUnsetActionIsFine) {
    TimingExtensions::DoAfterSeconds(owner, 0, Record("now"));
    TimingExtensions::DoAfterSeconds(owner, -1, Record("negative"));
    // No frame has been stepped, so both actions must have run inside the calls themselves.
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "negative"}));
    TimingExtensions::DoAfterSeconds(owner, 0, {});
    // With a real delay the unset action comes due during the two stepped seconds and must be
    // skipped then.
    TimingExtensions::DoAfterSeconds(owner, 1, {});
    engine.StepSeconds(2);
}

TEST_F(TimingExtensionsTest, WaitsScaledGameTime) {
    TimingExtensions::DoAfterSeconds(owner, 2, Record("later"));
    // The scale changes after the wait has begun and still applies to it. 3.9 s give 1.95 game
    // seconds, just short of 2; another 0.2 s brings 2.05.
    engine::Time::SetTimeScale(0.5f);
    engine.StepSeconds(3.9);
    EXPECT_TRUE(calls.empty()) << "half speed: 2 game seconds take 4";
    engine.StepSeconds(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"later"});
}

TEST_F(TimingExtensionsTest, EndsSilentlyWhenTheOwnerGoesAway) {
    TimingExtensions::DoAfterSeconds(owner, 2, Record("switched off"));
    engine.StepSeconds(1);
    // The object goes off and on again with no frame between, and that is enough to end the wait.
    // The two seconds after it pass the moment when the call was due.
    owner.Owner().SetActive(false);
    owner.Owner().SetActive(true);
    engine.StepSeconds(2);
    EXPECT_TRUE(calls.empty()) << "switching off ends the wait for good";

    TimingExtensions::DoAfterSeconds(owner, 1, Record("stopped"));
    // This comes before the end-of-frame call is queued; in the other order it would stop that one
    // too, and the destruction below would have nothing to end.
    owner.StopAllRoutines();
    TimingExtensions::DoOnEndOfFrame(owner, Record("destroyed"));
    engine::Destroy(&owner.Owner());
    engine.StepSeconds(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimingExtensionsTest, AnInactiveOwnerStartsNothing) {
    owner.Owner().SetActive(false);
    TimingExtensions::DoAfterSeconds(owner, 1, Record("never"));
    TimingExtensions::DoOnEndOfFrame(owner, Record("never"));
    // Switching the owner on later must not revive requests made while it was inactive.
    owner.Owner().SetActive(true);
    engine.StepSeconds(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimingExtensionsTest, EndOfFrameRunsAfterTheFrameIsDrawn) {
    // The subscription is held by the engine and its callback uses this fixture, so the test has
    // to unsubscribe before it ends.
    const auto token = engine::Engine::RenderStep().Subscribe([this] { calls.push_back("drawn"); });
    TimingExtensions::DoOnEndOfFrame(owner, Record("end of frame"));
    EXPECT_TRUE(calls.empty());
    engine.StepFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"drawn", "end of frame"}));
    engine::Engine::RenderStep().Unsubscribe(token);
}

namespace {

// A half-second clip that grows its object from half size to full size.
class AfterAnimationTest : public TimingExtensionsTest {
protected:
    AfterAnimationTest() {
        player = owner.Owner().AddComponent<engine::Animation>();
        // Automatic play is off so that the tests alone decide when the clip starts and from which
        // end.
        player->playAutomatically = false;
        // The clip is called "Grow" but added as "Show", and the tests play it by the second name.
        // The empty path aims the track at the player's own object.
        player->AddClip(
            engine::AnimationClip::Parse(R"({"length": 0.5, "tracks": [{"path": "", "property": "scale",
                            "keys": [{"time": 0, "value": [0.5, 0.5, 1]}, {"time": 0.5, "value": [1, 1, 1]}]}]})",
                                         "Grow"),
            "Show");
    }
    float Scale() const { return owner.Owner().Rect().localScale.x; }

    engine::Animation* player = nullptr;
};

}  // namespace

TEST_F(AfterAnimationTest, HoldsTheFirstPoseForTheDelayThenCallsBackWhenThePlayerStops) {
    // The whole run takes 0.25 s of delay and 0.5 s of clip, 0.75 s in all. The steps look at 0.2
    // s, still held; 0.65 s, playing; and 0.8 s, finished.
    TimingExtensions::DoAfterAnimation(owner, player, "Show", 1, Record("shown"), 0.25f);
    EXPECT_FLOAT_EQ(Scale(), 0.5f) << "the first pose shows in this frame";
    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 0.5f) << "still held";
    engine.StepSeconds(0.45);
    EXPECT_TRUE(calls.empty());
    engine.StepSeconds(0.15);
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(AfterAnimationTest, BackwardsStartsFromTheLastPose) {
    TimingExtensions::DoAfterAnimation(owner, player, "Show", -1, Record("hidden"));
    // At speed -1 the clip starts from its end, where the scale is 1, and the pose is applied
    // before any frame is stepped.
    EXPECT_FLOAT_EQ(Scale(), 1);
    engine.StepSeconds(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

TEST_F(AfterAnimationTest, APlayingClipOnlyChangesSpeedAndTheEarlierWaitEnds) {
    TimingExtensions::DoAfterAnimation(owner, player, "Show", 1, Record("first"));
    engine.StepSeconds(0.25);
    const double halfway = player->State("Show")->Time();
    TimingExtensions::DoAfterAnimation(owner, player, "Show", -1, Record("second"));
    EXPECT_DOUBLE_EQ(player->State("Show")->Time(), halfway) << "not restarted";
    // From the halfway point the way back takes 0.25 s, so 0.4 s is enough. A restart from the end
    // would need 0.5 s, and "second" would not have been called yet.
    engine.StepSeconds(0.4);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_FLOAT_EQ(Scale(), 0.5f) << "went back the way it came";
}

TEST_F(AfterAnimationTest, WithoutAPlayerOrClipTheCallbackRunsAtOnce) {
    TimingExtensions::DoAfterAnimation(owner, nullptr, "Show", 1, Record("no player"));
    // No clip was added as "Hide". Calling back at once keeps code that waits for the animation
    // from waiting for good.
    TimingExtensions::DoAfterAnimation(owner, player, "Hide", 1, Record("no clip"));
    EXPECT_EQ(calls, (std::vector<std::string>{"no player", "no clip"}));
    TimingExtensions::DoAfterAnimation(owner, nullptr, "Show", 1, {});
}

TEST_F(AfterAnimationTest, FindsThePlayerBelowTheOwnerAndDiesWithTheOwner) {
    engine::GameObject& screen = *engine::GameObject::Create("Screen");
    // The player now sits on a child of the screen, so the form without a player argument has to
    // search below its owner.
    owner.Owner().SetParent(&screen);
    Waiter& screenOwner = *screen.AddComponent<Waiter>();
    TimingExtensions::DoAfterAnimation(screenOwner, "Show", 1, Record("found"));
    EXPECT_TRUE(player->IsPlaying("Show"));
    engine.StepSeconds(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"found"});

    TimingExtensions::DoAfterAnimation(screenOwner, "Show", 1, Record("switched off"));
    screen.SetActive(false);
    // The wait belongs to the screen's component, so switching the screen off ends it even though
    // the player is on another object.
    screen.SetActive(true);
    engine.StepSeconds(1);
    EXPECT_EQ(calls, std::vector<std::string>{"found"});
}

TEST(TimingExtensionsText, NotContainsIsOrdinal) {
    EXPECT_TRUE(TimingExtensions::NotContains("Hello", "hello"));
    EXPECT_FALSE(TimingExtensions::NotContains("Hello", "ell"));
    // The empty text is contained in every text, so NotContains gives false for it.
    EXPECT_FALSE(TimingExtensions::NotContains("Hello", ""));
}
