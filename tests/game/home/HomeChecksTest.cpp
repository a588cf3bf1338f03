// The plain home screen on the fake clock: the new-content check's spacing, the footer's
// sliding highlight and the back key.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupExitGame.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/home/LibraryFooterUI.h"
#include "game/home/RunnerLibrary.h"
#include "support/FreshPreferences.h"

namespace {

// The home scene runs here with a clock the test sets and the network reported unreachable. The
// clock moves by changing `now`, independently of engine frames, so half an hour can pass without
// stepping through it. A content check is recognised by its stamp alone: newBundlesLastCheck takes
// the current time when a check runs and keeps its old value when one is skipped. The footer and
// popup tests step the engine instead, because slides and popups advance with frames.
constexpr const char* kTabs = "Canvas/Safe/Footer/Tabs/";

class HomeChecksTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    HomeChecksTest() {
        // `now` counts seconds and the device clock wants milliseconds. The lambda reads the
        // member at each call, so a later change to `now` takes effect without setting the clock
        // again.
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
        engine::device::SetNetworkReachability(
            engine::device::Reachability::NotReachable);  // no version check
    }

    // The pause and the return happen back to back; the one frame after them gives the home screen
    // its chance to react.
    void ReturnFromBackground() {
        engine::Engine::SetApplicationPaused(true);
        engine::Engine::SetApplicationPaused(false);
        engine.StepFrame();
    }
    static LibraryFooterUI& Footer() { return *RunnerLibrary::GetInstance()->FooterUI(); }
    static Popup* Front() { return PopupManager::Instance()->frontPopup.Get(); }

    std::int64_t now = 1'700'000'000;
};

TEST_F(HomeChecksTest, TheFirstHomeScreenMakesNoNewContentCheckAndABackgroundReturnHalfAnHourLaterDoes) {
    // The downloader has to exist before the return from background, as no check runs without one.
    DownloadManager::Get();
    StartHome();
    engine.StepSeconds(2);
    EXPECT_EQ(RunnerLibrary::newBundlesLastCheck, now) << "set at the first home screen, not checked";

    // One second short of the 1800 that must pass; the single second added below reaches the limit
    // exactly, and that is enough.
    now += 1799;
    ReturnFromBackground();
    EXPECT_EQ(RunnerLibrary::newBundlesLastCheck, now - 1799) << "too soon";
    now += 1;
    ReturnFromBackground();
    EXPECT_EQ(RunnerLibrary::newBundlesLastCheck, now);

    const std::int64_t checked = now;
    now += 1800;
    PopupInfo::Show("networkError", "unableToConnect");
    ReturnFromBackground();
    EXPECT_EQ(RunnerLibrary::newBundlesLastCheck, checked) << "skipped under a popup, the stamp untouched";
    PopupManager::Instance()->Done(Front(), nullptr);
    engine.StepSeconds(1);
    // The clock has not moved since the skipped return, so 1800 seconds are still due and this
    // return checks at once.
    ReturnFromBackground();
    EXPECT_EQ(RunnerLibrary::newBundlesLastCheck, now);
}

TEST_F(HomeChecksTest, WithoutADownloaderNoCheckRuns) {
    StartHome();
    engine.StepSeconds(2);
    now += 3600;
    ReturnFromBackground();
    // An hour is twice the needed spacing, yet the stamp still holds the time of the first home
    // screen.
    EXPECT_EQ(RunnerLibrary::newBundlesLastCheck, now - 3600);
}

TEST_F(HomeChecksTest, TheHighlightSlidesToATappedTabAndTapsDuringTheSlideOnlySound) {
    StartHome();
    EXPECT_TRUE(Footer().Transitioning) << "until the highlight is first placed";
    engine.StepFrame();
    ASSERT_FALSE(Footer().Transitioning) << "placed at the end of the footer's first frame";
    EXPECT_EQ(Footer().currentSelected, "home");

    ASSERT_TRUE(engine.Tap(std::string(kTabs) + "inbox"));
    EXPECT_EQ(Footer().currentSelected, "inbox");
    EXPECT_TRUE(Footer().Transitioning);
    // The tap itself reaches the tab, hence the true result; it is the selection that must not
    // follow.
    ASSERT_TRUE(engine.Tap(std::string(kTabs) + "store"));
    EXPECT_EQ(Footer().currentSelected, "inbox") << "a tap during the slide";
    engine.StepSeconds(0.3);
    EXPECT_FALSE(Footer().Transitioning);
    const auto* inbox = engine::GameObject::Find(std::string(kTabs) + "inbox");
    EXPECT_FLOAT_EQ(Footer().selection->Rect().anchoredPosition.x, inbox->Rect().anchoredPosition.x);

    ASSERT_TRUE(engine.Tap(std::string(kTabs) + "inbox"));
    EXPECT_FALSE(Footer().Transitioning) << "the chosen tab again: nothing moves";
    // The lookup ignores letter case, and an empty name finds no tab.
    EXPECT_EQ(Footer().GetFooterItem("STORE"), Footer().GetFooterItem("store"));
    EXPECT_EQ(Footer().GetFooterItem(""), nullptr);
}

TEST_F(HomeChecksTest, ALastBookTheCatalogueLacksBecomesTheFirstBook) {
    StartIn("2_MyLibrary");
    // The unknown book is set before the catalogue is read, so the home screen meets it when the
    // books arrive and both the save and the resume card must change.
    App::Game()->SetBookLast("marivane_9");
    App::Library()->Init();
    engine.StepFrames(5);
    EXPECT_EQ(App::Game()->BookLast(), "marivane_1");
    EXPECT_EQ(engine.LabelText("Canvas/Safe/Scroll/Viewport/Content/Resume/Title"), "Sunset Villa");
}

TEST_F(HomeChecksTest, TheBackKeyAsksToLeaveUnlessAPopupIsOnScreen) {
    StartHome();
    engine.StepSeconds(1);
    engine.PressBack();
    // The exit question needs time to come to the front before the second back press, which is
    // meant for it and not for the home screen.
    engine.StepSeconds(1);
    ASSERT_TRUE(dynamic_cast<PopupExitGame*>(Front()));
    engine.PressBack();  // the popup takes it and closes
    engine.StepSeconds(1);
    EXPECT_EQ(Front(), nullptr);
}

}  // namespace
