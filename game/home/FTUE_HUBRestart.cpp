#include "game/home/FTUE_HUBRestart.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<FTUE_HUBRestart> registration("FTUE_HUBRestart");

void FTUE_HUBRestart::Describe(engine::ComponentType<FTUE_HUBRestart>& type) {
    type.Inherit<FTUE_Runner>()
        .Field("uiCamera", &FTUE_HUBRestart::uiCamera)
        .Field("tutorialTipReset1", &FTUE_HUBRestart::tutorialTipReset1)
        .Field("tutorialTipReset2", &FTUE_HUBRestart::tutorialTipReset2)
        .Method("OnClickPanel", &FTUE_HUBRestart::OnClickPanel);
}

bool FTUE_HUBRestart::OnStart() {
    if (tutorialTipReset1) tutorialTipReset1->SetActive(true);
    if (tutorialTipReset2) tutorialTipReset2->SetActive(false);
    Owner().SetActive(true);
    return true;
}

bool FTUE_HUBRestart::OnEvent(const std::string& key, const std::string& value) {
    if (!Owner().ActiveInHierarchy() || !Enabled() || key != "HUB" || value != "close") return false;
    if (tutorialTipReset1) CloseTutorialTip(*tutorialTipReset1);
    if (auto* layer = Owner().GetComponent<engine::ui::Canvas>()) layer->camera = uiCamera;
    if (tutorialTipReset2) tutorialTipReset2->SetActive(true);
    return true;
}

void FTUE_HUBRestart::OnClickPanel() {
    if (tutorialTipReset2 && tutorialTipReset2->ActiveSelf()) {
        StartRoutine(Finish());
    } else if (tutorialTipReset1 && tutorialTipReset1->ActiveSelf()) {
        if (PopupManager* popups = PopupManager::Instance()) popups->CloseFront();
    }
}

engine::Routine FTUE_HUBRestart::Finish() {
    FadeOutBackground();
    if (tutorialTipReset2) CloseTutorialTip(*tutorialTipReset2);
    if (::Game* game = App::Game()) {
        game->SetFTUE_Restart(1);
        game->Save(true, true);
    }
    co_await engine::WaitForSeconds(0.5);
    AdvanceStep();
}
