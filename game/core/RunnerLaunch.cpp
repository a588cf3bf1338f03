/*
 * Turns the advertising service's start report into an event and a routine that holds the launch
 * until the terms are accepted. The routine never loops: when it has to ask, it ends, and the
 * popup's callback starts a new one that checks the acceptance again.
 */
#include "game/core/RunnerLaunch.h"

#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "game/core/App.h"
#include "game/core/ui/PopupTC.h"

static const engine::ComponentRegistration<RunnerLaunch> registration("RunnerLaunch");
static engine::TestReset resetRunnerLaunch{[] { RunnerLaunch::OnTransparencyChecked.Clear(); }};

void RunnerLaunch::Describe(engine::ComponentType<RunnerLaunch>& type) {
    type.Inherit<Runner>()
        .Field("loading", &RunnerLaunch::loading)
        .Field("askForTerms", &RunnerLaunch::askForTerms);
}

void RunnerLaunch::TransparencyChecked(const kits::AdsConfiguration&) {
    // Subscribers hear the value before the routine starts, so before any terms popup can appear.
    OnTransparencyChecked.Raise(askForTerms);
    StartRoutine(PluginsWait(askForTerms));
}

void RunnerLaunch::ShowLoading(bool show) {
    if (loading) loading->SetActive(show);
}

engine::Routine RunnerLaunch::PluginsWait(bool askForTerms) {
    if (askForTerms) {
        co_await engine::WaitForSeconds(0.01f);
        if (!App::LegalTermsAccepted()) {
            ShowLoading(false);
            // Asked again until accepted: the popups cannot be left without a choice.
            PopupTC::Show([self = engine::Ref(this), askForTerms] {
                // The runner may be gone by the time the choice is made; then nothing is
                // restarted.
                if (!self) return;
                self->ShowLoading(true);
                self->StartRoutine(self->PluginsWait(askForTerms));
            });
            co_return;
        }
    }
}
