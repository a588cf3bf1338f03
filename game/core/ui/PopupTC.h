#pragma once
// PopupTC: the terms popup. For now only its announcement exists: TermsAccepted is
// raised once per acceptance, and its subscribers are cleared right after, so each
// hears it at most once. The advertising service and the backend wait on it.
#include "engine/events/Event.h"

class PopupTC {
public:
    static inline engine::Event<> TermsAccepted;

    static void OnTCOptionsAccept();  // raises TermsAccepted and clears its subscribers
};
