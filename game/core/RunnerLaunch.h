#pragma once
// RunnerLaunch: the controller of the launch scene "1_Launch", the first scene of every
// run. It takes the advertising service's start report, announces whether the terms must
// be asked and then waits for the plug-ins; while the terms are not accepted, that wait
// shows the terms popup (after 0.01 s, with the launch's own indicator hidden) and starts
// afresh when the popup's choice is made. The rest of the launch comes later.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "game/core/Runner.h"
#include "kits/ads/AdMediation.h"

class RunnerLaunch : public Runner {
public:
    // Raised once the advertising service has started, with askForTerms.
    static inline engine::Event<bool> OnTransparencyChecked;

    engine::Ref<engine::GameObject> loading;  // the launch screen's own waiting indicator
    bool askForTerms = true;                  // the scene may clear it: then the terms are never asked

    bool IOSTransparency() const { return !askForTerms; }

    // The advertising service has started (its configuration is not used).
    void TransparencyChecked(const kits::AdsConfiguration& configuration);

    static void Describe(engine::ComponentType<RunnerLaunch>& type);

private:
    engine::Routine PluginsWait(bool askForTerms);
    void ShowLoading(bool show);
};
