// The settings hub over the home screen: its switches, the id line's copy and mail, its
// rows, and a sign-in finished while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui/PopupTest.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Device.h"
#include "engine/device/WebAddress.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenes/SceneManager.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupTC.h"
#include "game/home/PopupHUB.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/FirebaseManager.h"
#include "support/Screenshot.h"

namespace {

// The tests open the hub over a popup fixture or a signed-in home scene, tap its rows by path, and
// read what changed outside it: preferences, clipboard, sounds, opened addresses and the front
// popup. In the switch preferences 0 means on and -1 means off, and the cross is shown for off.
// Taps on the id line have a state of their own, so their order and number matter.
class PopupHUBTest : public PopupTest {
protected:
    PopupHUB& Open() {
        PopupHUB* hub = PopupHUB::Show({});
        EXPECT_TRUE(hub);
        Settle();
        // Throws away the sounds of the opening, so that TapSounded hears only what comes after
        // it.
        TakeSounds();
        return *hub;
    }
    // The path is relative to the hub. The half second afterwards lets the tap take effect before
    // the test looks at the result.
    void TapIn(PopupHUB& hub, const std::string& path) {
        engine::GameObject* button = hub.Owner().FindChild(path);
        ASSERT_TRUE(button && engine.Tap(button->Path())) << path;
        engine.StepSeconds(0.5);
    }
    // Taking the sounds also clears them, so a second call does not report the same tap again.
    bool TapSounded() {
        const auto sounds = TakeSounds();
        return std::find(sounds.begin(), sounds.end(), "effect Ui_Tap_Basic") != sounds.end();
    }
    static std::int64_t Pref(const char* key) { return engine::prefs::Shared().GetInt(key, 0); }
};

TEST_F(PopupHUBTest, EachSwitchFlipsItsPreferenceAndCrossAndSoundsAsItShould) {
    struct Case {
        const char* row;
        const char* key;
        std::int64_t before;
        std::int64_t fx;  // the sound-effects switch before the tap
        bool tapHeard;
    };
    // The effects switch is judged after its own flip: from -1 to 0 the tap is heard, from 0 to -1
    // it is silent. The music row stays silent even with effects on. The notifications row simply
    // follows the effects switch, heard at 0 and silent at -1.
    for (const Case& c :
         {Case{"Fx", "TAVO2_Sound_FX", -1, -1, true}, Case{"Fx", "TAVO2_Sound_FX", 0, 0, false},
          Case{"Music", "TAVO2_Sound_Music", 0, 0, false}, Case{"Music", "TAVO2_Sound_Music", -1, 0, false},
          Case{"Notifications", "TAVO2_Notifications", 0, 0, true},
          Case{"Notifications", "TAVO2_Notifications", -1, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.row << " from " << c.before << ", effects " << c.fx);
        engine::prefs::Shared().SetInt("TAVO2_Sound_FX", c.fx);
        // The game gets the same state as the preference, so the two agree before the hub opens.
        App::Game()->SetFx(c.fx == 0);
        // For the effects row this is the same key as above; its cases give both fields the same
        // value, so the second write changes nothing.
        engine::prefs::Shared().SetInt(c.key, c.before);
        PopupHUB& hub = Open();
        engine::GameObject* cross =
            hub.Owner().FindChild(std::string("Panel/Switches/") + c.row + "/Button/Cross");
        ASSERT_TRUE(cross);
        EXPECT_EQ(cross->ActiveSelf(), c.before != 0);
        TapIn(hub, std::string("Panel/Switches/") + c.row + "/Button");
        EXPECT_EQ(Pref(c.key), c.before == 0 ? -1 : 0);
        EXPECT_EQ(cross->ActiveSelf(), c.before == 0);
        EXPECT_EQ(TapSounded(), c.tapHeard);
        // Each case needs a newly opened hub, which sets its cross from the preference just
        // written.
        hub.CloseNow();
        Settle();
    }
}

TEST_F(PopupHUBTest, TheHapticsRowStaysHiddenWhileItsCrossFollowsAndTheDeletionRowShows) {
    // The expectations below hold only where haptics are unsupported, so the test stops here
    // otherwise.
    ASSERT_FALSE(App::HapticsSupported);
    PopupHUB& hub = Open();
    EXPECT_FALSE(hub.m_haptic->ActiveSelf());
    EXPECT_TRUE(hub._deleteAccount->ActiveSelf()) << "every player can delete the account";
    EXPECT_FALSE(hub.m_crossHaptic->ActiveSelf());
    // A hidden row cannot be tapped, so the handler is called directly. The trailing space belongs
    // to the name it is given.
    hub.OnPopupPanelButtonClick("Haptic ", nullptr);
    EXPECT_EQ(Pref("TAVO2_Sound_Haptic"), -1);
    EXPECT_TRUE(hub.m_crossHaptic->ActiveSelf());
    EXPECT_FALSE(App::hapticEnabledCache);
    gametest::SaveScreenshot(engine, "hub");
}

TEST_F(PopupHUBTest, TheVersionLineNamesTheBundlesAndIsCopied) {
    PopupHUB& hub = Open();
    // The wording depends on the kind of build, so the test asks for the build instead of fixing
    // one text.
    const std::string bundles = engine::device::IsDebugBuild() ? " Alpha_bundles " : " Store_bundles ";
    EXPECT_EQ(hub.m_version->text,
              App::getVersionFullString(false) + bundles + DownloadManager::BundlesVersion());
    TapIn(hub, "Panel/Version");
    EXPECT_EQ(engine::device::ClipboardText(), hub.m_version->text);
}

TEST_F(PopupHUBTest, WithoutAPlayerIdTheIdLineIsBareAndTapsOnItDoNothing) {
    ASSERT_EQ(FirebaseManager::PlayerId(), "");
    // A known text in the clipboard makes any copy visible, even a copy of an empty id.
    engine::device::SetClipboardText("before");
    PopupHUB& hub = Open();
    EXPECT_EQ(hub.m_playerId->text, "Your id:");
    // Three taps, because with an id the third one opens a mail; the trigger count staying at 0
    // shows that none of them was counted.
    for (int tap = 0; tap < 3; ++tap) TapIn(hub, "Panel/Account/Id");
    EXPECT_EQ(engine::device::ClipboardText(), "before");
    EXPECT_EQ(hub.emailIdTrigger, 0);
}

TEST_F(PopupHUBTest, TheTermsRowOpensTheTermsPopupAndTheRowsOfLaterServicesOpenNothingYet) {
    PopupHUB& hub = Open();
    for (const char* row : {"SignIn", "DeleteAccount", "Help", "Feedback"}) {
        TapIn(hub, std::string("Panel/Rows/") + row);
        // The hub still being in front means that the row neither closed it nor put another popup
        // over it.
        EXPECT_EQ(Manager().frontPopup.Get(), &hub) << row;
    }
    TapIn(hub, "Panel/Rows/Terms");
    Settle();
    EXPECT_TRUE(dynamic_cast<PopupTC*>(Manager().frontPopup.Get()));
}

// Signed in: the id line carries the backend's id.
class PopupHUBSignedInTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    void SetUp() override {
        // The services start before the home scene, so the player id is already there when a hub
        // opens.
        StartOnlineServices();
        ASSERT_FALSE(FirebaseManager::PlayerId().empty());
        StartIn("2_MyLibrary");
        engine.StepSeconds(3);
        engine::device::SetWebLauncher(web.Launcher());
    }
    // The launcher is taken away while `web`, which it records into, still exists; members are
    // destroyed only after this.
    void TearDown() override { engine::device::SetWebLauncher({}); }
    void TapId(PopupHUB& hub) {
        ASSERT_TRUE(engine.Tap(hub.Owner().FindChild("Panel/Account/Id")->Path()));
        engine.StepSeconds(0.5);
    }
    engine::device::RecordingWebLauncher web;
};

TEST_F(PopupHUBSignedInTest, TapsOnTheIdCopyItThenNothingThenAMailThenCopyAgain) {
    const std::string id = FirebaseManager::PlayerId();
    PopupHUB* hub = PopupHUB::Show({});
    ASSERT_TRUE(hub);
    engine.StepSeconds(1);
    EXPECT_EQ(hub->m_playerId->text, "Your id: " + id);

    TapId(*hub);
    EXPECT_EQ(engine::device::ClipboardText(), id);
    // Replacing the id with another text shows whether a later tap copies it again.
    engine::device::SetClipboardText("cleared");
    TapId(*hub);
    EXPECT_EQ(engine::device::ClipboardText(), "cleared");
    EXPECT_TRUE(web.opened.empty());
    TapId(*hub);
    // The mail has no recipient, and the space in its subject is written as %20.
    EXPECT_EQ(web.opened, std::vector<std::string>{"mailto:?subject=Player%20Id&body=" + id});
    EXPECT_EQ(engine::device::ClipboardText(), "cleared");
    TapId(*hub);
    EXPECT_EQ(engine::device::ClipboardText(), id);
    // The fourth tap starts the round again with a copy, so the number of opened addresses stays
    // at 1.
    EXPECT_EQ(web.opened.size(), 1u);
}

TEST_F(PopupHUBSignedInTest, ASignInFinishedElsewhereClosesTheHubAndReloadsHomeOnce) {
    ASSERT_TRUE(RunnerLibrary::GetInstance());
    RunnerLibrary::GetInstance()->ShowHUB();  // what the settings button calls
    engine.StepSeconds(1);
    auto* hub = dynamic_cast<PopupHUB*>(PopupManager::Instance()->frontPopup.Get());
    ASSERT_TRUE(hub);
    App::ShowLoading(true);
    int loads = 0;
    // Subscribed after home has loaded, so only the reload counts. The handler holds `loads` by
    // reference and is therefore removed before the test ends.
    const auto token = engine::SceneManager::SceneLoaded().Subscribe([&](const std::string& scene) {
        if (scene == "2_MyLibrary") ++loads;
    });
    CoreNetwork::OnSocialConnect.Raise();
    CoreNetwork::OnSocialConnect.Raise();  // a second report finds the hub gone
    // Long enough for a second reload to show up as well, which would make the count 2.
    engine.StepSeconds(4);
    engine::SceneManager::SceneLoaded().Unsubscribe(token);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(engine::FindObjectOfType<PopupHUB>());
}

}  // namespace
