#include "game/home/FTUE_HUBSelect.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<FTUE_HUBSelect> registration("FTUE_HUBSelect");

void FTUE_HUBSelect::Describe(engine::ComponentType<FTUE_HUBSelect>& type) {
    type.Inherit<FTUE_Runner>()
        .Field("FTUE_SelectDay", &FTUE_HUBSelect::FTUE_SelectDay)
        .Field("tutorialTipDay", &FTUE_HUBSelect::tutorialTipDay)
        .Field("dayButton", &FTUE_HUBSelect::dayButton);
}

void FTUE_HUBSelect::Start() {
    FocusButton(dayButton.Get());
    if (FTUE_SelectDay) FTUE_SelectDay->SetActive(true);
    if (tutorialTipDay) tutorialTipDay->SetActive(true);
}

bool FTUE_HUBSelect::OnStart() {
    return false;
}

bool FTUE_HUBSelect::OnEvent(const std::string& key, const std::string& value) {
    if (!Owner().ActiveInHierarchy() || !Enabled() || key != "HUB" || value != "open") return false;
    UnfocusButton(dayButton.Get());
    if (tutorialTipDay) tutorialTipDay->SetActive(false);
    if (FTUE_SelectDay) FTUE_SelectDay->SetActive(false);
    AdvanceStep();
    return true;
}
