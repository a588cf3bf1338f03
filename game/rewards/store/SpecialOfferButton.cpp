/*
 * Shows the selected offer as a button with a countdown and takes it away when the offer ends or
 * is bought. Init subscribes to pack grants, then ShowOffer copies the static selection into the
 * button's own reference, which the countdown and the purchase check use from then on. A grant
 * drops the subscription, and the check a frame later either renews it or switches the button off.
 */
#include "game/rewards/store/SpecialOfferButton.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/store/PopupSpecialOffer.h"
#include "game/rewards/store/SpecialOffer.h"

static const engine::ComponentRegistration<SpecialOfferButton> registration("SpecialOfferButton");

void SpecialOfferButton::Describe(engine::ComponentType<SpecialOfferButton>& type) {
    type.Inherit<PopupButton>()
        .Field("m_timer", &SpecialOfferButton::m_timer)
        .Field("timer", &SpecialOfferButton::timer);
}

void SpecialOfferButton::Init() {
    Subscribe();
    PopupButton::Init();
    initialised = true;
    ShowOffer();
}

void SpecialOfferButton::OnEnable() {
    // An enable before Init does nothing here, since Init shows the offer itself.
    if (initialised) ShowOffer();
}

void SpecialOfferButton::ShowOffer() {
    specialOffer = SpecialOffer::selected;
    if (!specialOffer) return;
    const bool counts = SpecialOffer::HasCountdown(*specialOffer);
    if (timer) timer->SetActive(counts);
    if (counts) StartRoutine(CountDown());
    engine::GameObject& target = scaleTarget ? *scaleTarget : Owner();
    target.Rect().localScale = {0, 0, 1};
    engine::tween::Scale(target, 1.0f, PopSeconds);
}

engine::Routine SpecialOfferButton::CountDown() {
    // The end is read once, so a run stored later does not move a countdown already going.
    const std::int64_t end = SpecialOffer::EndTime(*specialOffer);
    while (true) {
        std::string text;
        if (NetworkTime::SecondsTo(end, &text, true, true, false) <= 0) break;
        if (m_timer) m_timer->SetText(text);
        co_await engine::WaitForSeconds(1);
    }
    co_await engine::WaitForSeconds(1);
    Owner().SetActive(false);
}

void SpecialOfferButton::OnPointerUp(const engine::ui::PointerEvent&) {
    engine::GameObject& target = scaleTarget ? *scaleTarget : Owner();
    // The popup waits for the spring back, and the Ref skips it if the button is gone by then.
    engine::tween::Scale(target, originalScale, ReleaseSeconds)
        .OnComplete([self = engine::Ref<SpecialOfferButton>(this)] {
            if (self) PopupSpecialOffer::Show(nullptr);
        });
    AudioManager::Play("Ui_Tap_Basic");
}

void SpecialOfferButton::Subscribe() {
    Unsubscribe();
    grantedSubscription = ShopConfig::OnPackGranted.Subscribe([self = engine::Ref<SpecialOfferButton>(this)] {
        if (!self) return;
        // Dropped before the routine starts, so several grants in one frame lead to one check.
        self->Unsubscribe();
        self->StartRoutine(self->CheckOfferNextFrame());
    });
}

engine::Routine SpecialOfferButton::CheckOfferNextFrame() {
    co_await engine::NextFrame();
    // Any store purchase lands here; only the offer's own purchase (or its end) removes the button.
    if (SpecialOffer::IsValid(specialOffer)) {
        Subscribe();
    } else {
        Owner().SetActive(false);
    }
}

void SpecialOfferButton::Unsubscribe() {
    if (grantedSubscription) ShopConfig::OnPackGranted.Unsubscribe(grantedSubscription);
    grantedSubscription = 0;
}

void SpecialOfferButton::OnDestroy() {
    Unsubscribe();
}
