#pragma once
// The debug tools' fixture: the download test scene (a runner, so the core object, the
// popup layer and the download service) with the built-in catalogue loaded, and a web
// client that answers nothing, so every content pass fails at once. Helpers open the debug
// menu and drive it through taps.
#include <memory>
#include <string>
#include <string_view>

#include "GameTest.h"
#include "engine/web/FakeClient.h"
#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"
#include "game/debug/PopupDebugNavigation.h"
#include "support/FreshPreferences.h"

class DebugTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    static constexpr std::string_view Menu = "PopupsUI/Canvas/PopupManager/PopupDebugNavigation/Panel/";

    DebugTest() {
        engine::web::InstallShared(
            std::make_unique<engine::web::FakeClient>([this] { return engine.Clock().Now(); }));
    }
    ~DebugTest() override { engine::web::ResetShared(); }

    void SetUp() override {
        StartIn("testDownload");
        engine.StepFrame();
        ASSERT_TRUE(App::Library() && App::Library()->Init());
    }

    // The menu shown, its opening played.
    PopupDebugNavigation* OpenMenu() {
        PopupDebugNavigation* menu = PopupDebugNavigation::Show([this] { ++hidden; });
        engine.StepSeconds(1);
        return menu;
    }
    static PopupDebugNavigation* FrontMenu() {
        PopupManager* manager = PopupManager::Instance();
        return manager ? dynamic_cast<PopupDebugNavigation*>(manager->frontPopup.Get()) : nullptr;
    }
    static std::string FrontPopupName() {
        PopupManager* manager = PopupManager::Instance();
        return manager && manager->frontPopup ? manager->frontPopup->Owner().Name() : "";
    }
    static std::string Path(std::string_view inMenu) { return std::string(Menu) + std::string(inMenu); }

    // Opens a dropdown of the menu and taps one of its rows.
    void Choose(std::string_view dropdown, std::string_view option) {
        ASSERT_TRUE(engine.Tap(Path(dropdown)));
        ASSERT_TRUE(engine.Tap(Path(dropdown) + "/List/" + std::string(option))) << option;
    }
    void Press(std::string_view button) {
        ASSERT_TRUE(engine.Tap(Path(button))) << button;
        engine.StepSeconds(1);
    }
    // Taps the message box's button and lets the closing play.
    void DismissMessage() {
        ASSERT_EQ(FrontPopupName(), "PopupInfo");
        ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Buttons/Ok"));
        engine.StepSeconds(1);
    }

    int hidden = 0;  // runs of the menu's onHide
};
