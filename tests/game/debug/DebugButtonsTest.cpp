// The buttons that open the debug menu: the launch's shows only in debug mode (which the
// launch sets in debug builds), the home screen's in every debug build; a tap opens the menu.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"
#include "game/debug/DebugButtons.h"
#include "game/debug/PopupDebugNavigation.h"
#include "support/FreshPreferences.h"

namespace {

// Starts scenes with debug buttons, or builds one by hand, and checks whether the button shows and
// whether a tap brings the menu to the front. The flag in App decides for the navigation button,
// so the tests read or set it around the first frame.
class DebugButtonsTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    DebugButtonsTest() { engine::prefs::Shared().SetInt("TC_ACCEPTED", 1); }

    static bool MenuInFront() {
        PopupManager* manager = PopupManager::Instance();
        // The cast gives null both for no popup and for one of another kind, so either counts as
        // no menu.
        return manager && dynamic_cast<PopupDebugNavigation*>(manager->frontPopup.Get());
    }
};

TEST_F(DebugButtonsTest, ADebugBuildsLaunchShowsTheDebugButtonThatOpensTheMenu) {
    StartIn("1_Launch");
    engine.StepFrame();
    EXPECT_TRUE(App::_debugModeEnabled) << "the launch runner sets debug mode in debug builds";
    ASSERT_TRUE(engine.Tap("Canvas/DebugNavigation/Button"));
    // Gives the popup time to open before the check.
    engine.StepSeconds(1);
    EXPECT_TRUE(MenuInFront());
}

TEST_F(DebugButtonsTest, OutsideDebugModeTheNavigationButtonSwitchesItselfOff) {
    StartIn("testDownload");
    // Has to be off before the frame below, in which the component acts on it.
    App::_debugModeEnabled = false;
    engine::GameObject* object = engine::GameObject::Create("DebugNavigation");
    engine::GameObject* look = engine::GameObject::Create("Button", object);
    // Hidden from the start, so the last check would catch a component that shows its look before
    // switching off.
    look->SetActive(false);
    object->AddComponent<DebugNavigation>()->m_myButton = look->AddComponent<engine::ui::Button>();
    engine.StepFrame();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(look->ActiveSelf()) << "its look stays hidden";
}

TEST_F(DebugButtonsTest, TheHomeScreensDebugButtonShowsAndOpensTheMenu) {
    StartHome();
    engine.StepFrame();
    ASSERT_NE(engine::GameObject::Find("Canvas/DebugLibrary/Look"), nullptr);
    ASSERT_TRUE(engine.Tap("Canvas/DebugLibrary/Look")) << "the button takes taps through its look";
    engine.StepSeconds(1);
    EXPECT_TRUE(MenuInFront());
}

}  // namespace
