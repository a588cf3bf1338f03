#pragma once
// RunnerLaunch: the controller of the launch scene "1_Launch", the first scene of every
// run. For now it only takes the advertising service's start report and announces
// whether the terms must be asked; the launch flow itself comes later.
#include "engine/events/Event.h"
#include "game/core/Runner.h"
#include "kits/ads/AdMediation.h"

class RunnerLaunch : public Runner {
public:
    // Raised once the advertising service has started, with askForTerms.
    static inline engine::Event<bool> OnTransparencyChecked;

    bool askForTerms = true;  // the scene may clear it: then the terms are never asked

    bool IOSTransparency() const { return !askForTerms; }

    // The advertising service has started (its configuration is not used).
    void TransparencyChecked(const kits::AdsConfiguration& configuration);

    static void Describe(engine::ComponentType<RunnerLaunch>& type);
};
