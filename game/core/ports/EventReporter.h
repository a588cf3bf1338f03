#pragma once
// EventReporter: the analytics and attribution events that the application core sends
// (errors, currency changes, funnel steps, social actions, the start of play). The online
// layer sends them; before it is installed they are dropped.
#include <string>

#include "game/core/vocabulary/FTUE_Steps.h"
#include "game/core/vocabulary/Social_Action.h"

class EventReporter {
public:
    virtual ~EventReporter() = default;
    virtual void Error(const std::string& /*text*/) {}
    virtual void CurrencyEarned(const std::string& /*currency*/, const std::string& /*source*/,
                                int /*quantity*/) {}
    virtual void CurrencySpent(const std::string& /*currency*/, const std::string& /*item*/,
                               int /*quantity*/) {}
    virtual void FunnelStep(FTUE_Steps /*step*/) {}
    virtual void SocialAction(Social_Action /*action*/) {}
    virtual void PlayStarted() {}  // the session start and the app-opened attribution event
};
