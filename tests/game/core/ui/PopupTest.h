#pragma once
// The popup tests' fixture: the launch scene with its popup layer, a recording sound
// player, and a log of OnShowingPopups. TestPopup is a popup of the tests' own that
// records the tags it receives; its template (made by MakeTestPopup) has one button,
// "Panel/Button", sending "tap".
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/templates/Template.h"
#include "game/core/audio/AudioController.h"
#include "game/core/hub/App.h"
#include "game/core/ui/Popup.h"
#include "game/core/ui/PopupManager.h"
#include "support/FreshPreferences.h"

class TestPopup : public Popup {
public:
    std::vector<std::string> tags;
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton*) override { tags.push_back(Tag(tag)); }
    static void Describe(engine::ComponentType<TestPopup>& type);
};

class PopupTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    void SetUp() override;

    PopupManager& Manager() { return *PopupManager::Instance(); }
    engine::GameObject& Backdrop();
    bool CameraOn();
    // A fresh TestPopup, not yet shown.
    TestPopup* MakeTestPopup(std::string name, bool closeOnBackgroundClicked = true);
    TestPopup* ShowTestPopup(std::string name);
    // The names of the manager's live children, in drawing order.
    std::vector<std::string> StackOrder();
    // The effects played since the last call.
    std::vector<std::string> TakeSounds();
    void Settle() { engine.StepSeconds(1); }  // every opening and closing has ended

    engine::audio::RecordingAudio* audio = nullptr;
    std::vector<bool> showingEvents;  // OnShowingPopups, in order

private:
    std::vector<std::unique_ptr<engine::Template>> templates_;
};
