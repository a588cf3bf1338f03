#include "game/home/FTUE_Runner.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

static const engine::ComponentRegistration<FTUE_Runner> registration("FTUE_Runner");

void FTUE_Runner::Describe(engine::ComponentType<FTUE_Runner>& type) {
    type.Field("nextStep", &FTUE_Runner::nextStep)
        .Field("background", &FTUE_Runner::background)
        .Field("completed", &FTUE_Runner::completed);
}

bool FTUE_Runner::OnStart() {
    return false;
}

void FTUE_Runner::OnCompleted() {
    Owner().SetActive(false);
}

bool FTUE_Runner::OnEvent(const std::string&, const std::string&) {
    return false;
}

void FTUE_Runner::FocusButton(engine::GameObject* button) {
    if (!button) return;
    button->SetActive(true);
    // Its own layer draws and takes taps above the backdrop; our layers need no hit tester.
    engine::ui::Canvas* layer = button->GetComponent<engine::ui::Canvas>();
    if (!layer) layer = button->AddComponent<engine::ui::Canvas>();
    layer->overrideSorting = true;
    layer->sortOrder = kFocusSortOrder;
}

void FTUE_Runner::UnfocusButton(engine::GameObject* button) {
    if (!button) return;
    if (engine::ui::Canvas* layer = button->GetComponent<engine::ui::Canvas>()) engine::Destroy(layer);
}

bool FTUE_Runner::AdvanceStep() {
    completed = true;
    if (nextStep) nextStep->OnStart();
    OnCompleted();
    return true;
}

void FTUE_Runner::CloseTutorialTip(engine::GameObject& tip) {
    if (auto* animation = tip.GetComponent<engine::Animation>()) animation->Play("TutorialPanel_ScaleDown");
}

void FTUE_Runner::DisableBackground() {
    if (background) background->color = engine::Color{0, 0, 0, 0};
}

void FTUE_Runner::FadeInBackground() {
    if (!background) return;
    background->SetEnabled(true);
    background->color.a = 0;
    engine::tween::Fade(*background, 0.75f, 0.5f);
}

void FTUE_Runner::FadeOutBackground() {
    if (!background) return;
    background->SetEnabled(true);
    engine::tween::Fade(*background, 0, 0.5f);
}
