#pragma once
// PopupTC: the terms popup of a first launch. The player accepts the terms and the
// privacy policy at once ("accept") or goes to the consent options ("options",
// PopupOptionsTC); "readts" and "readprivacy" open the two documents on the makers' web
// site and keep the popup. It cannot be dismissed: "close" (back key, backdrop) is ignored.
// Acceptance is stored as "TC_ACCEPTED" = 1 before it is announced with TermsAccepted,
// which reaches each subscriber once: the list is cleared right after the raise. The
// advertising service and the backend wait on it (WhenAccepted).
//   PopupTC::Show([this] { RestartWait(); });
#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "game/core/ui/Popup.h"

class PopupTC : public Popup {
public:
    static inline engine::Event<> TermsAccepted;

    // Runs after "accept", or after the options popup is continued; not when this popup
    // closes on the way to the options.
    std::function<void()> onClose;

    // The popup shown, or none when it cannot be created (no popup layer yet).
    static PopupTC* Show(std::function<void()> onClose);

    // Runs `proceed` at once when the terms need not be asked or are accepted already,
    // otherwise when the player accepts them.
    static void WhenAccepted(bool askForTerms, std::function<void()> proceed);

    // Raises TermsAccepted and clears its subscribers. Static: the options popup calls it
    // after this popup is long destroyed.
    static void OnTCOptionsAccept();

    // Stores "TC_ACCEPTED" = 1 and writes the preference table, reporting the funnel step.
    static void StoreAcceptance();

    // The terms-of-service and privacy-policy pages on the makers' web site.
    static std::string TermsOfServiceAddress();
    static std::string PrivacyPolicyAddress();

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupTC>& type);
};
