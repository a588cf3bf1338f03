/*
 * Pops a button in, opens the wheel on release and removes the button once PopupSpinWheel reports
 * a spin. Init subscribes to that event, and both OnSpin and OnDestroy give the subscription up;
 * the token is 0 while there is none.
 */
#include "game/rewards/store/SpinWheelButton.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/core/audio/AudioManager.h"
#include "game/rewards/store/PopupSpinWheel.h"

static const engine::ComponentRegistration<SpinWheelButton> registration("SpinWheelButton");

void SpinWheelButton::Describe(engine::ComponentType<SpinWheelButton>& type) {
    type.Inherit<PopupButton>();
}

void SpinWheelButton::Init() {
    Unsubscribe();
    spinSubscription = PopupSpinWheel::OnSpin.Subscribe([self = engine::Ref<SpinWheelButton>(this)] {
        if (self) self->OnSpin();
    });
    PopupButton::Init();
    engine::GameObject& target = scaleTarget ? *scaleTarget : Owner();
    target.Rect().localScale = {0, 0, 1};
    engine::tween::Scale(target, originalScale, PopSeconds);
}

void SpinWheelButton::OnPointerUp(const engine::ui::PointerEvent&) {
    engine::GameObject& target = scaleTarget ? *scaleTarget : Owner();
    engine::tween::Scale(target, originalScale, ReleaseSeconds)
        .OnComplete([self = engine::Ref<SpinWheelButton>(this)] {
            if (self) PopupSpinWheel::Show(nullptr);
        });
    AudioManager::Play("Ui_Tap_Basic");
}

void SpinWheelButton::OnSpin() {
    // Given up first, so a second spin cannot start the shrinking again.
    Unsubscribe();
    engine::GameObject& target = scaleTarget ? *scaleTarget : Owner();
    // Switching off waits for the tween to finish, so the shrink is seen; the Ref covers a button
    // destroyed meanwhile.
    engine::tween::Scale(target, 0.0f, PopSeconds).OnComplete([self = engine::Ref<SpinWheelButton>(this)] {
        if (self) self->Owner().SetActive(false);
    });
}

void SpinWheelButton::Unsubscribe() {
    if (spinSubscription) PopupSpinWheel::OnSpin.Unsubscribe(spinSubscription);
    spinSubscription = 0;
}

void SpinWheelButton::OnDestroy() {
    Unsubscribe();
}
