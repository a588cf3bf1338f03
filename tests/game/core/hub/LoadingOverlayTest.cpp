/*
 * Checks the loading overlay from showing to its delayed hiding. Showing takes effect at once,
 * while hiding sets the animator's "close" flag and leaves the overlay up for about 0.11 seconds,
 * or 0.04 in the fast form. IsLoading stays true during that delay, and the overlay keeps taking
 * the taps meant for the scene below. A pending hide is not cancelled by showing again, and it
 * survives a scene change because the overlay belongs to the core object.
 */
#include "GameTest.h"
#include "engine/anim/Animator.h"
#include "engine/templates/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreNetwork.h"

class LoadingOverlayTest : public GameTest {
protected:
    void SetUp() override {
        StartIn("1_Launch");
        engine.StepFrame();
    }
    // Both helpers dereference without a check, so they must not be used after LoseCoreObject.
    engine::GameObject& Overlay() { return *App::_net->canvasLoader; }
    engine::Animator& OverlayAnimator() { return *Overlay().GetComponent<engine::Animator>(); }
};

TEST_F(LoadingOverlayTest, IsAFullScreenLayerOfTheCoreObjectHiddenAtRest) {
    ASSERT_TRUE(App::_net->canvasLoader);
    // Sitting under the core object is what lets the overlay outlive the scene it was shown in.
    EXPECT_EQ(&Overlay().Root(), &App::_main->Owner());
    // Anchors at 0 and 1 stretch it over its whole parent at any screen size.
    EXPECT_EQ(Overlay().Rect().anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(Overlay().Rect().anchorMax, (engine::Vector2{1, 1}));
    EXPECT_FALSE(App::IsLoading());
    App::ShowLoading(true);
    EXPECT_TRUE(App::IsLoading());
}

// The closing delays count real time: they hold under any time scale.
TEST_F(LoadingOverlayTest, StaysUpThroughItsRealTimeClosingDelay) {
    const struct {
        bool fast;
        float timeScale;
        double delay;
    } cases[] = {{false, 1, 0.11}, {false, 4, 0.11}, {false, 0, 0.11},
                 {true, 1, 0.04},  {true, 4, 0.04},  {true, 0, 0.04}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fast " << c.fast << ", time scale " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        App::ShowLoading(true);
        if (c.fast)
            App::HideLoadingFast();
        else
            App::ShowLoading(false);
        EXPECT_TRUE(App::IsLoading());
        // The delay is bracketed from both sides: for 0.11 the overlay is still up at 0.10 and
        // gone at 0.12. A delay counted in scaled time would end early at scale 4 and never at
        // scale 0.
        engine.StepFrame(c.delay - 0.01);
        EXPECT_TRUE(App::IsLoading());
        engine.StepFrame(0.02);
        EXPECT_FALSE(App::IsLoading());
    }
}

TEST_F(LoadingOverlayTest, HidingPlaysTheClosingAnimationAtItsSpeed) {
    const struct {
        bool fast;
        float speed;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fast " << c.fast);
        App::ShowLoading(true);
        engine.StepFrame(0.01);
        EXPECT_EQ(OverlayAnimator().CurrentState(), "Shown");
        // In the second pass this also shows that showing again clears the flag the first pass
        // left set.
        EXPECT_FALSE(OverlayAnimator().GetBool("close"));
        if (c.fast)
            App::HideLoadingFast();
        else
            App::ShowLoading(false);
        // The flag and the speed change at once, but the animator moves to "Closing" only in the
        // next frame.
        EXPECT_TRUE(OverlayAnimator().GetBool("close"));
        EXPECT_EQ(OverlayAnimator().Speed(), c.speed);
        engine.StepFrame(0.01);
        EXPECT_EQ(OverlayAnimator().CurrentState(), "Closing");
        // Longer than either closing delay, so the overlay is hidden before the next case begins.
        engine.StepFrame(0.2);
        EXPECT_FALSE(App::IsLoading());
    }
}

TEST_F(LoadingOverlayTest, ShowingAgainWithinTheDelayStillEndsHidden) {
    App::ShowLoading(true);
    App::ShowLoading(false);
    engine.StepFrame(0.05);
    // The first hide is still due at 0.11. Showing again at 0.05 does not move it: the overlay is
    // up at 0.10 and gone at 0.15.
    App::ShowLoading(true);
    engine.StepFrame(0.05);
    EXPECT_TRUE(App::IsLoading());
    engine.StepFrame(0.05);
    EXPECT_FALSE(App::IsLoading());
}

TEST_F(LoadingOverlayTest, HidingWhileHiddenOnlySchedulesTheHide) {
    // Nothing is visible to close, yet the delay starts all the same and later ends the overlay
    // shown at 0.05.
    App::ShowLoading(false);
    EXPECT_FALSE(App::IsLoading());
    engine.StepFrame(0.05);
    App::ShowLoading(true);  // shown again inside the pending delay
    engine.StepFrame(0.1);
    EXPECT_FALSE(App::IsLoading());
}

TEST_F(LoadingOverlayTest, ClosingDelaySurvivesASceneChange) {
    App::ShowLoading(true);
    App::ShowLoading(false);
    // The scene changes while the hide is pending. The overlay must still be up afterwards, and
    // the delay must still run out.
    StartIn("2_MyLibrary");
    EXPECT_TRUE(App::IsLoading());
    engine.StepFrame(0.2);
    EXPECT_FALSE(App::IsLoading());
}

TEST_F(LoadingOverlayTest, WithoutACoreObjectNothingIsLoading) {
    LoseCoreObject();
    // Both calls must do nothing when there is no overlay to reach.
    App::ShowLoading(true);
    App::HideLoadingFast();
    EXPECT_FALSE(App::IsLoading());
}

TEST_F(LoadingOverlayTest, BlocksTapsOnTheSceneWhileShown) {
    App::termsAccepted = true;  // a returning player: no terms popup over the screen
    const auto screen = engine::Template::Parse(R"({"components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "rect": {"sizeDelta": [400, 200]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]})",
                                                "Screen");
    ASSERT_TRUE(screen);
    engine::GameObject* copy = engine::Instantiate(*screen);
    copy->SetName("Screen");
    int clicks = 0;
    copy->FindChild("Play")->GetComponent<engine::ui::Button>()->onClick.Subscribe([&] { ++clicks; });
    engine.StepFrame();

    App::ShowLoading(true);
    // The tap is swallowed by the overlay: Tap reports false and the button's listener is not
    // called.
    EXPECT_FALSE(engine.Tap("Screen/Play"));
    EXPECT_EQ(clicks, 0);

    App::HideLoadingFast();
    // A tenth of a second outlasts the fast delay of 0.04, so the same tap now reaches the button.
    engine.StepSeconds(0.1);
    EXPECT_TRUE(engine.Tap("Screen/Play"));
    EXPECT_EQ(clicks, 1);
}
