#include "game/core/RunnerLaunch.h"

#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<RunnerLaunch> registration("RunnerLaunch");
static engine::TestReset resetRunnerLaunch{[] { RunnerLaunch::OnTransparencyChecked.Clear(); }};

void RunnerLaunch::Describe(engine::ComponentType<RunnerLaunch>& type) {
    type.Inherit<Runner>().Field("askForTerms", &RunnerLaunch::askForTerms);
}

void RunnerLaunch::TransparencyChecked(const kits::AdsConfiguration&) {
    OnTransparencyChecked.Raise(askForTerms);
}
