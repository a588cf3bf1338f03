// The buttons that open the debug menu: the launch's shows only in debug mode, the home
// screen's in every debug build; a tap opens the menu.
#include <gtest/gtest.h>

#include "../../GameTest.h"
#include "../../support/FreshPreferences.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/core/App.h"
#include "game/core/debug/PopupDebugNavigation.h"
#include "game/core/ui/PopupManager.h"

namespace {

class DebugButtonsTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    DebugButtonsTest() { engine::prefs::Shared().SetInt("TC_ACCEPTED", 1); }

    static bool MenuInFront() {
        PopupManager* manager = PopupManager::Instance();
        return manager && dynamic_cast<PopupDebugNavigation*>(manager->frontPopup.Get());
    }
};

TEST_F(DebugButtonsTest, TheLaunchShowsItsDebugButtonOnlyInDebugMode) {
    for (const bool debugMode : {true, false}) {
        StartIn("1_Launch");
        App::_debugModeEnabled = debugMode;  // as the launch runner sets it, before the first frame
        engine.StepFrame();
        EXPECT_EQ(engine::GameObject::Find("Canvas/DebugNavigation/Button") != nullptr, debugMode)
            << debugMode;
        if (debugMode) {
            ASSERT_TRUE(engine.Tap("Canvas/DebugNavigation/Button"));
            engine.StepSeconds(1);
            EXPECT_TRUE(MenuInFront());
            PopupManager::Instance()->CloseFront();
            engine.StepSeconds(1);
        }
    }
}

TEST_F(DebugButtonsTest, TheHomeScreensDebugButtonShowsAndOpensTheMenu) {
    StartIn("2_MyLibrary");
    engine.StepFrame();
    ASSERT_NE(engine::GameObject::Find("Canvas/DebugLibrary/Look"), nullptr);
    ASSERT_TRUE(engine.Tap("Canvas/DebugLibrary/Look")) << "the button takes taps through its look";
    engine.StepSeconds(1);
    EXPECT_TRUE(MenuInFront());
}

}  // namespace
