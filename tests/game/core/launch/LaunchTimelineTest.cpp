// The launch's waits on the fake clock, each stand-in answering on the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "LaunchTest.h"
#include "engine/prefs/Preferences.h"
#include "engine/time/Time.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/ui/PopupInfo.h"
#include "game/online/FacebookManager.h"
#include "game/online/FirebaseManager.h"
#include "game/online/GPGSManager.h"

namespace {

class LaunchTimelineTest : public gametest::LaunchTest {
protected:
    LaunchTimelineTest() {
        engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
        Kits().GetAds().SetLatencyFrames(1);
        Kits().GetBackend().SetLatencyFrames(1);
        Kits().GetSocialLogin().SetLatencyFrames(1);
        Kits().GetGamesSignIn().SetLatencyFrames(1);
        RunnerLaunch::OnTransparencyChecked.Subscribe([this](bool) { reported = Now(); });
        FacebookManager::OnInitalized.Subscribe([this] { wrappersDone = Now(); });
        FirebaseManager::OnInitialized.Subscribe([this] { wrappersDone = Now(); });
    }

    static double Now() { return engine::Time::TotalTime(); }

    // Game time from the advertising service's report to the first pass's boot request.
    double WaitBeforeFirstPass() {
        std::optional<double> passStarted;
        StepUntil([&] {
            if (!passStarted && Asked(DownloadManager::BootPath()) > 0) passStarted = Now();
            return passStarted.has_value();
        });
        EXPECT_TRUE(reported && passStarted);
        return passStarted.value_or(0) - reported.value_or(0);
    }

    std::optional<double> reported;
    double wrappersDone = 0;
};

constexpr double kFrame = 1.0 / 60;  // the frame interval; every wait ends on a frame
constexpr double kTolerance = 1e-6;

// Terms accepted and every kit answering at once: the backend reports after its three
// 0.1 s polls (dependency check, sign-in, the cloud progress read), then the fixed second.
TEST_F(LaunchTimelineTest, WithTheWrappersInTimeTheFirstPassStartsAfterTheFixedSecond) {
    StartIn("1_Launch");
    constexpr double kThreePolls = 3 * 6 * kFrame;
    EXPECT_NEAR(WaitBeforeFirstPass(), kFrame + kThreePolls + 1.0, kTolerance);
    EXPECT_LE(wrappersDone, *reported + kFrame + kThreePolls + kTolerance);
    EXPECT_TRUE(RunnerLaunch::PLUGINS_INITIALIZED);

    // The core object rebuilt in the same run (the advertising service reports again):
    // the wrappers stay counted.
    reported.reset();
    asked.clear();
    LoseCoreObject();
    StartIn("1_Launch");
    EXPECT_NEAR(WaitBeforeFirstPass(), kFrame + 1.0, kTolerance);
}

// A slow social wrapper: polls of 0.1 s (6 frames) until it has reported, then the second.
TEST_F(LaunchTimelineTest, ASlowWrapperIsAwaitedInTenthsOfASecond) {
    Kits().GetSocialLogin().SetLatencyFrames(40);
    StartIn("1_Launch");
    const double wait = WaitBeforeFirstPass();
    const double firstPoll = *reported + kFrame;
    const int polls = static_cast<int>(std::ceil((wrappersDone - firstPoll) / (6 * kFrame) - kTolerance));
    EXPECT_GT(polls, 3);
    EXPECT_NEAR(wait, kFrame + polls * 6 * kFrame + 1.0, kTolerance);
}

// A wrapper that never reports: ten seconds of popup-free polling, then the second; a
// popup in front holds the count.
TEST_F(LaunchTimelineTest, AMissingWrapperTimesOutAfterTenPopupFreeSeconds) {
    Kits().GetSocialLogin().SetFault(kits::SocialOperation::Init, kits::Fault::NeverAnswer);
    StartIn("1_Launch");
    EXPECT_NEAR(WaitBeforeFirstPass(), kFrame + 10.0 + 1.0, 0.1 + kTolerance);

    Relaunch();
    UseRecordingWeb();
    Kits().GetSocialLogin().SetFault(kits::SocialOperation::Init, kits::Fault::NeverAnswer);
    reported.reset();
    RunnerLaunch::OnTransparencyChecked.Subscribe([this](bool) { reported = Now(); });
    StartIn("1_Launch");
    StepUntil([&] { return reported.has_value(); });
    engine.StepSeconds(2);
    PopupInfo::ShowLiteral("Note", "held");
    engine.StepSeconds(5);
    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Buttons/Ok"));
    EXPECT_NEAR(WaitBeforeFirstPass(), kFrame + 10.0 + 5.0 + 1.0, 0.5);
}

}  // namespace
