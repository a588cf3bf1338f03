#include "game/core/ui/PopupTC.h"

#include "engine/core/TestReset.h"
#include "game/core/App.h"

static engine::TestReset resetPopupTC{[] { PopupTC::TermsAccepted.Clear(); }};

void PopupTC::OnTCOptionsAccept() {
    TermsAccepted.Raise();
    TermsAccepted.Clear();
}

void PopupTC::WhenAccepted(bool askForTerms, std::function<void()> proceed) {
    if (!askForTerms || App::LegalTermsAccepted()) return proceed();
    TermsAccepted.Subscribe(std::move(proceed));  // heard once: the list is cleared after each raise
}
