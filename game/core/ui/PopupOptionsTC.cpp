#include "game/core/ui/PopupOptionsTC.h"

#include <string_view>

#include "engine/templates/ComponentType.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupTC.h"

static const engine::ComponentRegistration<PopupOptionsTC> registration("PopupOptionsTC");

namespace {

bool IsOn(const engine::Ref<engine::ui::Toggle>& toggle) {
    return toggle && toggle->IsOn();
}

void StartAs(const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

void PopupOptionsTC::Describe(engine::ComponentType<PopupOptionsTC>& type) {
    type.Inherit<Popup>()
        .Field("toggleTS", &PopupOptionsTC::toggleTS)
        .Field("togglePRIVACY", &PopupOptionsTC::togglePRIVACY)
        .Field("toggleEMAIL", &PopupOptionsTC::toggleEMAIL)
        .Field("toggleADS", &PopupOptionsTC::toggleADS)
        .Field("toggleDATA", &PopupOptionsTC::toggleDATA)
        .Field("toggleSELLINFO", &PopupOptionsTC::toggleSELLINFO)
        .Field("TS", &PopupOptionsTC::TS)
        .Field("PRIVACY", &PopupOptionsTC::PRIVACY)
        .Field("blockedContinue", &PopupOptionsTC::blockedContinue)
        .Method("OnUpdateToggles", &PopupOptionsTC::OnUpdateToggles);
}

PopupOptionsTC* PopupOptionsTC::Show(std::function<void()> onClose, PopupTC* popupTC) {
    auto* popup = PopupManager::Create<PopupOptionsTC>("PopupOptionsTC");
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    popup->popupTC = popupTC;
    const bool accepted = App::LegalTermsAccepted();
    StartAs(popup->toggleTS, accepted);
    StartAs(popup->togglePRIVACY, accepted);
    StartAs(popup->toggleEMAIL, PreferenceFlags::IsSet("TC_OPTION_EMAIL"));
    StartAs(popup->toggleADS, PreferenceFlags::IsSet("TC_OPTION_ADS"));
    StartAs(popup->toggleDATA, PreferenceFlags::IsSet("TC_OPTION_DATA"));
    StartAs(popup->toggleSELLINFO, PreferenceFlags::IsSet("TC_OPTION_SELLINFO"));
    popup->OnUpdateToggles();
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupOptionsTC::OnUpdateToggles() {
    if (blockedContinue) blockedContinue->SetActive(!(IsOn(toggleTS) && IsOn(togglePRIVACY)));
}

void PopupOptionsTC::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    if (t == "continue") {
        Continue();
    } else if (t == "quitapp") {
        App::ExitGame();
    }
}

void PopupOptionsTC::Continue() {
    // The template's blocker also stops taps on the button; the check covers other senders.
    if (!(IsOn(toggleTS) && IsOn(togglePRIVACY))) return;
    PreferenceFlags::Set("TC_OPTION_EMAIL", IsOn(toggleEMAIL));
    PreferenceFlags::Set("TC_OPTION_ADS", IsOn(toggleADS));
    PreferenceFlags::Set("TC_OPTION_DATA", IsOn(toggleDATA));
    PreferenceFlags::Set("TC_OPTION_DATA_POPUP", IsOn(toggleDATA));
    PreferenceFlags::Set("TC_OPTION_SELLINFO", IsOn(toggleSELLINFO));
    // Stored before the announcement, so that the services starting on it and the launch's
    // re-check both find the terms accepted.
    PopupTC::StoreAcceptance();
    // The launch restarts its wait first, then the waiting services start. The terms popup
    // is destroyed by now: only the static announcement is used, never popupTC.
    PopupManager::Instance()->Done(this, [onClose = onClose] {
        if (onClose) onClose();
        PopupTC::OnTCOptionsAccept();
    });
}
