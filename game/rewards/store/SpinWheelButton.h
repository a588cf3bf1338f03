#pragma once
// SpinWheelButton: a screen's button that opens the spin wheel. It pops in when it starts,
// opens the wheel (with no callback) once its release has sprung back, and after a spin
// shrinks away and switches itself off for the rest of its screen's life.
#include "engine/events/Event.h"
#include "game/core/ui/PopupButton.h"

class SpinWheelButton : public PopupButton {
public:
    static constexpr float PopSeconds = 0.05f;

    void Init() override;
    void OnPointerUp(const engine::ui::PointerEvent& event) override;

    static void Describe(engine::ComponentType<SpinWheelButton>& type);

protected:
    void OnDestroy() override;

private:
    void OnSpin();
    void Unsubscribe();

    engine::SubscriptionToken spinSubscription = 0;
};
