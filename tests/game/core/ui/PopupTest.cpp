/*
 * Builds the setting the popup tests run in and small popups to show in it. SetUp starts the home
 * scene, steps one frame so the popup manager exists, then loads audio through a recording player
 * and logs showing events. The helpers rely on that order: they reach the layer through
 * PopupManager::Instance and read sounds through the audio pointer. Popups come from a JSON
 * template whose parsed form the fixture keeps.
 */
#include "PopupTest.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<TestPopup> registration("TestPopup");

void TestPopup::Describe(engine::ComponentType<TestPopup>& type) {
    type.Inherit<Popup>();
}

namespace {

constexpr const char* TestPopupTemplate = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "CanvasGroup"}, {"type": "TestPopup", "fields": {"closeOnBackgroundClicked": %s}}],
  "children": [{
    "name": "Panel", "rect": {"sizeDelta": [800, 600]},
    "components": [{"type": "Image", "fields": {"color": "#FFFFFF"}}],
    "children": [{
      "name": "Button", "rect": {"sizeDelta": [400, 140]},
      "components": [
        {"type": "Image", "fields": {"color": "#E8336D"}},
        {"type": "Button"},
        {"type": "PopupButton", "fields": {"ButtonId": " Tap ", "m_popup": {"ref": ""},
                                           "m_button": {"ref": "Panel/Button"},
                                           "scaleTarget": {"ref": "Panel/Button"}}}]
    }]
  }]
})";

}  // namespace

void PopupTest::SetUp() {
    // Installed before App::LoadAudio so that the recorder is the player it makes. The returned
    // unique_ptr owns the recorder; audio is a plain observer, valid while that owner lives.
    AudioController::SetPlayerFactory([this](engine::audio::SoundResolver) {
        auto player = std::make_unique<engine::audio::RecordingAudio>();
        audio = player.get();
        return player;
    });
    // Not the launch scene: its flow would bring up popups and scenes of its own.
    StartHome();
    engine.StepFrame();  // the runner's first frame makes the popup layer
    ASSERT_NE(PopupManager::Instance(), nullptr);
    App::LoadAudio();
    ASSERT_NE(audio, nullptr);
    audio->ClearCalls();  // the launch's music
    PopupManager::OnShowingPopups.Subscribe([this](bool showing) { showingEvents.push_back(showing); });
}

engine::GameObject& PopupTest::Backdrop() {
    return *engine::GameObject::Find("PopupsUI")->FindChild("Canvas/PopupManager/Background");
}

bool PopupTest::CameraOn() {
    return engine::GameObject::Find("PopupsUI")->FindChild("PopupCamera")->ActiveSelf();
}

TestPopup* PopupTest::MakeTestPopup(std::string name, bool closeOnBackgroundClicked) {
    char json[2048];
    // The template goes through snprintf, so %s must stay its one conversion, a literal percent
    // sign needs doubling, and text beyond 2047 characters would be cut off.
    std::snprintf(json, sizeof json, TestPopupTemplate, closeOnBackgroundClicked ? "true" : "false");
    templates_.push_back(engine::Template::Parse(json, std::move(name)));
    // Null if the created popup is not a TestPopup.
    return dynamic_cast<TestPopup*>(PopupManager::CreatePopupFromPrefab(*templates_.back()));
}

TestPopup* PopupTest::ShowTestPopup(std::string name) {
    TestPopup* popup = MakeTestPopup(std::move(name));
    Manager().Show(popup);
    return popup;
}

std::vector<std::string> PopupTest::StackOrder() {
    std::vector<std::string> names;
    const engine::GameObject& manager = Manager().Owner();
    for (std::size_t i = 0; i < manager.ChildCount(); ++i) {
        // A destroyed child can still be listed, so dead ones are skipped.
        if (manager.Child(i)->IsAlive()) names.push_back(manager.Child(i)->Name());
    }
    return names;
}

std::vector<std::string> PopupTest::TakeSounds() {
    // Copied before clearing, so each call starts from an empty record.
    std::vector<std::string> sounds = audio->Calls();
    audio->ClearCalls();
    return sounds;
}
