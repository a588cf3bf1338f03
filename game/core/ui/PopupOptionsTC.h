#pragma once
// PopupOptionsTC: the consent options, reached from the terms popup. The terms and privacy
// toggles must both be on before "continue" works (blockedContinue lies over the button
// otherwise); four switches record the player's choices as preference flags:
//   "TC_OPTION_EMAIL"  e-mail contact       "TC_OPTION_ADS"       no personalised adverts
//   "TC_OPTION_DATA"   limited data sharing ("TC_OPTION_DATA_POPUP" always equal to it)
//   "TC_OPTION_SELLINFO" personal information not to be sold
// "continue" stores the flags and the acceptance, closes, runs onClose and then announces
// the acceptance (PopupTC::OnTCOptionsAccept). "quitapp" ends the application; "close"
// (back key, backdrop) is ignored, so the popup cannot be dismissed without a choice.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/core/ui/Popup.h"

class PopupTC;

class PopupOptionsTC : public Popup {
public:
    std::function<void()> onClose;
    // Template fields.
    engine::Ref<engine::ui::Toggle> toggleTS;
    engine::Ref<engine::ui::Toggle> togglePRIVACY;
    engine::Ref<engine::ui::Toggle> toggleEMAIL;
    engine::Ref<engine::ui::Toggle> toggleADS;
    engine::Ref<engine::ui::Toggle> toggleDATA;
    engine::Ref<engine::ui::Toggle> toggleSELLINFO;
    engine::Ref<engine::ui::Label> TS;       // link to the terms of service
    engine::Ref<engine::ui::Label> PRIVACY;  // link to the privacy policy
    engine::Ref<engine::GameObject> blockedContinue;
    // The terms popup it came from; gone once that one has closed. Never needed: the
    // acceptance is announced through PopupTC's static event.
    engine::Ref<PopupTC> popupTC;

    // The popup shown, or none when it cannot be created (no popup layer yet).
    static PopupOptionsTC* Show(std::function<void()> onClose, PopupTC* popupTC);

    // Bound to the toggles' changes in the template.
    void OnUpdateToggles();

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupOptionsTC>& type);

private:
    void Continue();
};
