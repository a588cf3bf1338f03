#include "game/core/ui/PopupTC.h"

#include "engine/core/TestReset.h"

static engine::TestReset resetPopupTC{[] { PopupTC::TermsAccepted.Clear(); }};

void PopupTC::OnTCOptionsAccept() {
    TermsAccepted.Raise();
    TermsAccepted.Clear();
}
