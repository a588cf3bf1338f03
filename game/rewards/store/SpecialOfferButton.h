#pragma once
// SpecialOfferButton: the home screen's floating button of the selected special offer. It
// pops in, counts down to the offer's end (switching itself off a second after it) and
// opens PopupSpecialOffer. After every store purchase it looks at its offer a frame later:
// bought or over, it switches off; still valid, it keeps listening, so a later purchase of
// the offer itself still takes it away.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Label.h"
#include "game/core/ui/PopupButton.h"
#include "game/rewards/store/ShopConfig.h"

class SpecialOfferButton : public PopupButton {
public:
    static constexpr float PopSeconds = 0.05f;

    // Template fields.
    engine::Ref<engine::ui::Label> m_timer;
    engine::Ref<engine::GameObject> timer;

    ShopConfig::ItemRef specialOffer;

    void Init() override;
    void OnPointerUp(const engine::ui::PointerEvent& event) override;

    static void Describe(engine::ComponentType<SpecialOfferButton>& type);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowOffer();
    void Subscribe();
    void Unsubscribe();
    engine::Routine CountDown();
    engine::Routine CheckOfferNextFrame();

    bool initialised = false;
    engine::SubscriptionToken grantedSubscription = 0;
};
