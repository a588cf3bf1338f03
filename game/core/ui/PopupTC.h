#pragma once
// PopupTC: the terms popup. For now only its announcement exists: TermsAccepted is
// raised once per acceptance, and its subscribers are cleared right after, so each
// hears it at most once. The advertising service and the backend wait on it.
#include <functional>

#include "engine/events/Event.h"

class PopupTC {
public:
    static inline engine::Event<> TermsAccepted;

    // Runs `proceed` at once when the terms need not be asked or are accepted already,
    // otherwise when the player accepts them.
    static void WhenAccepted(bool askForTerms, std::function<void()> proceed);

    static void OnTCOptionsAccept();  // raises TermsAccepted and clears its subscribers
};
