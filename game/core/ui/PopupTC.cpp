/*
 * Shows the terms popup, records the acceptance and releases whatever was waiting for it. Waiting
 * code is queued in the static TermsAccepted event, not in a popup, so it can subscribe before one
 * exists and be released by the options popup as well.
 */
#include "game/core/ui/PopupTC.h"

#include "engine/core/TestReset.h"
#include "engine/device/WebAddress.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/core/ports/EventReporter.h"
#include "game/core/ports/Port.h"
#include "game/core/settings/Settings.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupOptionsTC.h"

static const engine::ComponentRegistration<PopupTC> registration("PopupTC");
// The event is static and would otherwise carry the subscribers of one test into the next.
static engine::TestReset resetPopupTC{[] { PopupTC::TermsAccepted.Clear(); }};

void PopupTC::Describe(engine::ComponentType<PopupTC>& type) {
    type.Inherit<Popup>();
}

PopupTC* PopupTC::Show(std::function<void()> onClose) {
    auto* popup = PopupManager::Create<PopupTC>("PopupTC");
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    PopupManager::Instance()->Show(popup);
    // Reported only once the popup is stacked; a failed creation leaves the funnel untouched.
    Port<EventReporter>::Get().FunnelStep(FTUE_Steps::STEP_001_TERMS_SHOWN);
    return popup;
}

void PopupTC::OnTCOptionsAccept() {
    TermsAccepted.Raise();
    TermsAccepted.Clear();
}

void PopupTC::WhenAccepted(bool askForTerms, std::function<void()> proceed) {
    // Here `proceed` runs inside the call, before WhenAccepted returns; callers must be ready for
    // both the immediate and the delayed case.
    if (!askForTerms || App::LegalTermsAccepted()) return proceed();
    TermsAccepted.Subscribe(std::move(proceed));  // heard once: the list is cleared after each raise
}

void PopupTC::StoreAcceptance() {
    Port<EventReporter>::Get().FunnelStep(FTUE_Steps::STEP_002_TERMS_ACCEPTED);
    auto& prefs = engine::prefs::Shared();
    prefs.SetInt("TC_ACCEPTED", 1);
    // Written out at once, so that the acceptance does not depend on a later save.
    prefs.Save();
}

std::string PopupTC::TermsOfServiceAddress() {
    return Settings::Current().termsOfServicePage;
}

std::string PopupTC::PrivacyPolicyAddress() {
    return Settings::Current().privacyPolicyPage;
}

void PopupTC::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    if (t == "accept") {
        StoreAcceptance();
        OnTCOptionsAccept();
        PopupManager::Instance()->Done(this, onClose);
    } else if (t == "options") {
        // The options popup takes over the launch's onClose. This popup is destroyed once
        // closed: the options popup only keeps a reference that notices that.
        PopupManager::Instance()->Done(this, [this] { PopupOptionsTC::Show(onClose, this); });
    } else if (t == "readprivacy") {
        engine::device::OpenWebAddress(PrivacyPolicyAddress());
    } else if (t == "readts") {
        engine::device::OpenWebAddress(TermsOfServiceAddress());
    }
}
