#include "game/home/FTUE.h"

#include "engine/core/TestReset.h"
#include "engine/prefs/Preferences.h"

static engine::TestReset reset{[] { FTUE::currentStep = 0; }};

bool FTUE::CheckFTUE(int step) {
    const engine::prefs::Table& prefs = engine::prefs::Shared();
    if (prefs.HasKey(FTUEPPrefs)) currentStep = static_cast<int>(prefs.GetInt(FTUEPPrefs));
    return step <= kStepCount && step == currentStep + 1;
}

void FTUE::AddStep(int step) {
    if (step <= currentStep) return;
    currentStep = step;
    engine::prefs::Shared().SetInt(FTUEPPrefs, currentStep);
}

void FTUE::ClearSteps() {
    currentStep = 0;
}
