// The launch asks for the terms: the terms popup comes up 0.01 s after the advertising
// service's report, with the launch's own indicator hidden, and accepting it brings the
// indicator back and lets the wait go on without asking again.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/prefs/Preferences.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupTC.h"
#include "support/FreshPreferences.h"

class LaunchTermsTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    // Steps until the frame in which the advertising service reports to the launch.
    void StartUntilReported() {
        RunnerLaunch::OnTransparencyChecked.Subscribe([this](bool) { reported = true; });
        StartIn("1_Launch");
        for (int frame = 0; frame < 20 && !reported; ++frame) engine.StepFrame();
        ASSERT_TRUE(reported);
    }

    static PopupTC* FrontTerms() {
        auto* manager = PopupManager::Instance();
        return manager ? dynamic_cast<PopupTC*>(manager->frontPopup.Get()) : nullptr;
    }

    static bool LoadingShown() {
        auto* launch = dynamic_cast<RunnerLaunch*>(App::GetRunner());
        return launch && launch->loading && launch->loading->ActiveSelf();
    }

    bool reported = false;
};

TEST_F(LaunchTermsTest, AFirstLaunchShowsTheTermsAfterAHundredthOfASecondUntilAccepted) {
    StartUntilReported();
    EXPECT_FALSE(PopupManager::ShowingPopup()) << "not in the frame of the report";
    EXPECT_TRUE(LoadingShown());

    engine.StepSeconds(0.02f);
    ASSERT_NE(FrontTerms(), nullptr);
    EXPECT_FALSE(LoadingShown());

    engine.StepSeconds(1);
    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupTC/Panel/Buttons/Accept"));
    engine.StepSeconds(1);
    EXPECT_EQ(engine::prefs::Shared().GetInt("TC_ACCEPTED"), 1);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(PopupManager::ShowingPopup()) << "the wait starts again and finds the terms accepted";
}

TEST_F(LaunchTermsTest, AReturningPlayerIsNotAsked) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartUntilReported();
    engine.StepSeconds(1);
    EXPECT_FALSE(PopupManager::ShowingPopup());
    EXPECT_TRUE(LoadingShown());
}
