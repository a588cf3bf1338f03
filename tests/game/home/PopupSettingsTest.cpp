// The episode's settings popup: how the episode player opens it (the back key, the home
// button), its switches, and the two ways out: back to the story, saved, or home without
// the advert onto the book's preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BookPreviewFixture.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/settings/Settings.h"
#include "game/home/PopupSettings.h"
#include "game/online/AdsManager.h"
#include "kits/Records.h"
#include "kits/ads/StandInAdMediation.h"

namespace {

using gametest::BookPreviewTest;

// Opens the settings over a running episode, by the back key or by a direct call, and works the
// switches and exits by tapping them. Results are read from the preferences, the save file, the
// current scene and the analytics log. The setup waits until the curtain is gone, so that taps and
// the back key reach the episode.
class PopupSettingsTest : public BookPreviewTest {
protected:
    void SetUp() override {
        BookPreviewTest::SetUp();
        ASSERT_TRUE(StepUntil([] { return !ScreenLoader::IsOpen(); }));
        engine.StepSeconds(1);
    }
    // Counts all the settings popups that exist, so a second one opened behind the first would
    // show.
    static int Opened() { return static_cast<int>(engine::FindObjectsOfType<PopupSettings>().size()); }
    bool Sent(const std::string& event) {
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event" && line["name"] == event) return true;
        return false;
    }
    // The path is relative to the popup in front, so the settings must be on top when this is
    // called. The half second lets the tap take effect.
    void TapIn(const std::string& path) {
        PopupSettings* popup = Front<PopupSettings>();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(engine.Tap(popup->Owner().FindChild(path)->Path())) << path;
        engine.StepSeconds(0.5);
    }
};

TEST_F(PopupSettingsTest, TheBackKeyOpensTheSettingsOnlyWhenNoPopupIsShowing) {
    ASSERT_TRUE(StepUntil([] { return NarrativeCanvas::GetInstance() != nullptr; }));  // the player runs
    ASSERT_EQ(Opened(), 0);
    engine.PressBack();
    engine.StepSeconds(1);
    ASSERT_EQ(Opened(), 1);
    Screenshot("episode-settings");

    engine.PressBack();  // the popup takes it: it closes, and no second one opens
    engine.StepSeconds(1);
    EXPECT_EQ(Opened(), 0);
}

TEST_F(PopupSettingsTest, TheSwitchesFollowTheirPreferencesAndTheHapticsButtonStaysHidden) {
    // In these preferences -1 is off and 0 is on. The cross marks a switch that is off, so the
    // music starts crossed and the effects do not.
    engine::prefs::Shared().SetInt("TAVO2_Sound_Music", -1);
    PopupSettings* popup = PopupSettings::Show({});
    ASSERT_TRUE(popup);
    engine.StepSeconds(1);
    EXPECT_FALSE(popup->m_hapticButton->ActiveSelf());
    EXPECT_TRUE(popup->m_crossMusic->ActiveSelf());
    EXPECT_FALSE(popup->m_crossFx->ActiveSelf());
    TapIn("Panel/Switches/Music/Button");
    // The default of 7 is neither value, so a preference that was never written could not pass for
    // one.
    EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Sound_Music", 7), 0);
    EXPECT_FALSE(popup->m_crossMusic->ActiveSelf());
    TapIn("Panel/Switches/Fx/Button");
    EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Sound_FX", 7), -1);
    EXPECT_TRUE(popup->m_crossFx->ActiveSelf());
    // The button is hidden and can't be tapped, so its tag goes to the handler directly.
    popup->OnPopupPanelButtonClick("haptic", nullptr);
    EXPECT_TRUE(popup->m_crossHaptic->ActiveSelf());
}

TEST_F(PopupSettingsTest, CloseSavesAndTheStoryGoesOn) {
    int closed = 0;
    PopupSettings::Show([&] { ++closed; });
    engine.StepSeconds(1);
    Save().SetTickets(Save().Tickets() + 3);  // a change the close must write
    TapIn("Panel/Resume");
    engine.StepSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(InScene("MV_Narrative"));
    EXPECT_EQ(ReadBack().Tickets(), Save().Tickets());
}

TEST_F(PopupSettingsTest, ExitGoesHomeWithoutTheAdvertOntoTheBooksPreview) {
    auto& kit = dynamic_cast<kits::StandInAdMediation&>(Kits().GetAds());
    // An advert has to be ready, or leaving without one would prove nothing.
    kit.Load(Settings::Current().adsInterstitialUnit);
    ASSERT_TRUE(StepUntil([] { return App::Ads()->IsInterstitialReady(); }));
    PopupSettings::Show({});
    engine.StepSeconds(1);
    TapIn("Panel/Exit");
    ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary") && !ScreenLoader::IsOpen(); }));
    engine.StepSeconds(2);
    // Showing the advert would have used it up.
    EXPECT_TRUE(App::Ads()->IsInterstitialReady()) << "the advert stays unshown";
    EXPECT_TRUE(Sent("episode_exit"));
    ASSERT_TRUE(RunnerLibrary::GetInstance());
    EXPECT_TRUE(Preview().Owner().ActiveInHierarchy());
    EXPECT_EQ(BookPreviewCanvasUI::book, "marivane_1");
}

}  // namespace
