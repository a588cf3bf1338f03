// What reaches a popup: the back key and backdrop taps only while it is Idle and allows
// them; a button's release only while its popup is in front and open, once per release,
// with the checks made again when the click is delivered; the popup layer's camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "PopupTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

using State = Popup::State;
using Tags = std::vector<std::string>;

namespace {

constexpr engine::Vector2 BackdropCorner{40, 40};  // dimmed screen outside every panel
const std::string ButtonPath = "PopupsUI/Canvas/PopupManager/Test/Panel/Button";

bool Played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), "effect " + name) != sounds.end();
}

}  // namespace

class PopupInputTest : public PopupTest {};

TEST_F(PopupInputTest, BackKeyAndBackdropSendCloseOnlyToAnIdlePopupThatAllowsIt) {
    const struct {
        const char* name;
        bool backKey;
        bool allowed;
        bool waitForIdle;
        bool closes;
    } cases[] = {
        {"back key, opening", true, true, false, false},
        {"backdrop, opening", false, true, false, false},
        {"back key, idle", true, true, true, true},
        {"backdrop, idle", false, true, true, true},
        {"back key, not allowed", true, false, true, false},
        {"backdrop, not allowed", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPopup* popup = MakeTestPopup("Test", c.allowed);
        Manager().Show(popup);
        engine.StepFrame();
        if (c.waitForIdle) Settle();
        ASSERT_EQ(popup->state, c.waitForIdle ? State::Idle : State::AnimatingIn);
        if (c.backKey)
            engine.PressBack();
        else
            engine.TapAt(BackdropCorner);
        EXPECT_EQ(popup->tags, c.closes ? Tags{"close"} : Tags{});
        EXPECT_EQ(Manager().CloseFront(), c.allowed && c.waitForIdle);
        Manager().Done(popup, nullptr);
        Settle();
    }
}

TEST_F(PopupInputTest, ABackdropTapBlocksTheSceneBeneath) {
    ShowTestPopup("Test");
    Settle();
    EXPECT_EQ(engine::ui::EventSystem::HitTest(BackdropCorner), &Backdrop());
}

TEST_F(PopupInputTest, AButtonSendsItsTagOnceItsSpringHasPlayed) {
    TestPopup* popup = ShowTestPopup("Test");
    Settle();
    TakeSounds();
    ASSERT_TRUE(engine.Tap(ButtonPath));
    EXPECT_EQ(popup->tags, Tags{});  // the release springs back first
    EXPECT_TRUE(Played(TakeSounds(), "Ui_Tap_Basic"));
    engine.StepSeconds(0.1);
    EXPECT_EQ(popup->tags, Tags{"tap"});  // trimmed and lower-cased
    EXPECT_EQ(engine::GameObject::Find(ButtonPath)->Rect().localScale, (engine::Vector3{1, 1, 1}));
}

TEST_F(PopupInputTest, TwoReleasesWithinTheSpringGiveOneClick) {
    TestPopup* popup = ShowTestPopup("Test");
    Settle();
    TakeSounds();
    ASSERT_TRUE(engine.Tap(ButtonPath));
    ASSERT_TRUE(engine.Tap(ButtonPath));  // one frame later, inside the 0.05 s spring
    const auto sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "effect Ui_Tap_Basic"), 1);
    engine.StepSeconds(0.2);
    EXPECT_EQ(popup->tags, Tags{"tap"});

    ASSERT_TRUE(engine.Tap(ButtonPath));  // once delivered, the next release counts again
    engine.StepSeconds(0.2);
    EXPECT_EQ(popup->tags, (Tags{"tap", "tap"}));
}

TEST_F(PopupInputTest, AReleaseOnAClosingPopupDoesNothingAndIsSilent) {
    TestPopup* popup = ShowTestPopup("Test");
    Settle();
    Manager().Done(popup, nullptr);
    TakeSounds();
    engine.Tap(ButtonPath);
    engine.StepSeconds(0.2);
    EXPECT_EQ(popup->tags, Tags{});
    EXPECT_FALSE(Played(TakeSounds(), "Ui_Tap_Basic"));
}

// The checks hold again when the click arrives: the popup may have been covered, closed
// or its button switched off while the spring played.
TEST_F(PopupInputTest, AClickIsDroppedWhenItsPopupStoppedTakingItDuringTheSpring) {
    const struct {
        const char* name;
        void (*meanwhile)(PopupManager&, TestPopup&);
    } cases[] = {
        {"covered",
         [](PopupManager& m, TestPopup&) { m.Show(PopupManager::CreatePopupFromName("PopupInfo")); }},
        {"closing", [](PopupManager& m, TestPopup& p) { m.Done(&p, nullptr); }},
        {"button off",
         [](PopupManager&, TestPopup& p) {
             p.Owner().FindChild("Panel/Button")->GetComponent<engine::ui::Button>()->interactable = false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPopup* popup = ShowTestPopup("Test");
        Settle();
        ASSERT_TRUE(engine.Tap(ButtonPath));
        c.meanwhile(Manager(), *popup);
        engine.StepSeconds(0.2);
        EXPECT_EQ(popup->tags, Tags{});
        while (Manager().frontPopup) Manager().Done(Manager().frontPopup.Get(), nullptr);
        Settle();
    }
}

TEST_F(PopupInputTest, AButtonAnswersWhileItsPopupIsStillOpening) {
    TestPopup* popup = ShowTestPopup("Test");
    engine.StepFrames(6);
    ASSERT_EQ(popup->state, State::AnimatingIn);
    ASSERT_TRUE(engine.Tap(ButtonPath));
    engine.StepSeconds(0.1);
    EXPECT_EQ(popup->tags, Tags{"tap"});
}

// The camera follows what is showing, not the last signal: a toast that ends under an
// open popup leaves the popup drawn and tappable.
TEST_F(PopupInputTest, TheLayerShowsWhileTheBackdropIsUpOrAToastIsLive) {
    engine::GameObject& overlay = *Manager().overlayTransform;
    engine::GameObject* toast = engine::GameObject::Create("Toast", &overlay);
    Manager().ShowCallback(nullptr);
    engine.StepFrame();
    EXPECT_TRUE(CameraOn());

    TestPopup* popup = ShowTestPopup("Test");
    Settle();
    toast->SetActive(false);
    Manager().HideCallback(nullptr);
    engine.StepFrame();
    EXPECT_TRUE(CameraOn());
    ASSERT_TRUE(engine.Tap(ButtonPath));

    Manager().Done(popup, nullptr);
    Settle();
    EXPECT_FALSE(CameraOn());
    toast->SetActive(true);
    engine.StepFrame();
    EXPECT_TRUE(CameraOn());
    engine::Destroy(toast);
    engine.StepFrame();
    EXPECT_FALSE(CameraOn());
}

TEST_F(PopupInputTest, ShowAndHideCallbacksReportWhetherAToastPopupExists) {
    Popup* toast = PopupManager::CreatePopupFromName("PopupInfo");
    Manager().ShowCallback(toast);
    Manager().HideCallback(nullptr);
    EXPECT_EQ(showingEvents, (std::vector<bool>{true, false}));
}
