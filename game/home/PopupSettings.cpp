/*
 * Shows the settings card and routes its buttons. Initialize reads the switch states into shown,
 * and the crosses are drawn from that copy alone. A click is offered to SettingsSwitches::Toggle
 * first; a tag it does not take is then tested for "close" and "exit", which both save before
 * closing the card.
 */
#include "game/home/PopupSettings.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/Analytics.h"

static const engine::ComponentRegistration<PopupSettings> registration("PopupSettings");

void PopupSettings::Describe(engine::ComponentType<PopupSettings>& type) {
    type.Inherit<Popup>()
        .Field("m_crossFx", &PopupSettings::m_crossFx)
        .Field("m_crossMusic", &PopupSettings::m_crossMusic)
        .Field("m_crossHaptic", &PopupSettings::m_crossHaptic)
        .Field("m_hapticButton", &PopupSettings::m_hapticButton);
}

PopupSettings* PopupSettings::Show(std::function<void()> onClose) {
    auto* popup = PopupManager::Create<PopupSettings>(TemplatePath);
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    popup->Initialize();
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupSettings::Initialize() {
    shown = SettingsSwitches::Read();
    if (m_hapticButton) m_hapticButton->SetActive(App::HapticsSupported);
    RefreshCrosses();
}

void PopupSettings::RefreshCrosses() {
    SettingsSwitches::ShowCross(m_crossFx, shown.fx);
    SettingsSwitches::ShowCross(m_crossMusic, shown.music);
    SettingsSwitches::ShowCross(m_crossHaptic, shown.haptic);
}

void PopupSettings::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    // RefreshCrosses reads nothing but shown, so a tap reaches the crosses only through the copy
    // passed here.
    if (SettingsSwitches::Toggle(t, shown, false)) {
        RefreshCrosses();
    } else if (t == "close") {
        if (::Game* game = App::Game()) game->Save(false, true);
        Close();
    } else if (t == "exit") {
        // The exit is reported and the game saved before the home scene is asked for, while
        // App::Book() still names the book whose preview reopens.
        Analytics::Send_EpisodeExit();
        if (::Game* game = App::Game()) game->Save(false, true);
        RunnerLibrary::OpenNoAds(App::Book(), true);
        Close();
    }
}

void PopupSettings::Close() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Done(this, [onClose = onClose] { ActionExtensions::SafeInvoke(onClose); });
}
