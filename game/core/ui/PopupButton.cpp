/*
 * Turns a press and release into at most one tag for the popup. OnPointerDown shrinks the target;
 * OnPointerUp asks MayClick and hands the spring-back tween to the popup as its pending click; the
 * end of that tween calls DeliverClick, which asks again. The pending click sits on the popup, not
 * on the button, so it holds back the popup's other buttons too.
 */
#include "game/core/ui/PopupButton.h"

#include "engine/templates/ComponentType.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/ui/Popup.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupButton> registration("PopupButton");

void PopupButton::Describe(engine::ComponentType<PopupButton>& type) {
    type.Field("ButtonId", &PopupButton::ButtonId)
        .Field("clickSound", &PopupButton::clickSound)
        .Field("scaleTarget", &PopupButton::scaleTarget)
        .Field("m_popup", &PopupButton::m_popup)
        .Field("m_button", &PopupButton::m_button);
}

void PopupButton::Init() {
    originalScale = scaleTarget ? scaleTarget->Rect().localScale : engine::Vector3{1, 1, 1};
}

void PopupButton::OnPointerDown(const engine::ui::PointerEvent&) {
    if (!Interactable() || !scaleTarget) return;
    if (m_popup && m_popup->ClickPending()) return;  // the spring carrying that click plays on
    // Computed from originalScale, not from the present scale, so quick repeated presses do not
    // add up: 1 becomes 0.95 each time, not 0.9025.
    const engine::Vector3 pressed{originalScale.x * PressedScale, originalScale.y * PressedScale,
                                  originalScale.z * PressedScale};
    squeeze.Kill();
    squeeze = engine::tween::Scale(*scaleTarget, pressed, PressSeconds).SetLink(*this);
}

void PopupButton::OnPointerUp(const engine::ui::PointerEvent&) {
    ::Popup* popup = m_popup.Get();
    if (!popup) {
        if (!Interactable()) return;
        SpringBack();
    } else {
        if (!MayClick(*popup) || popup->ClickPending()) return;
        // Without a target SpringBack has no tween whose end could deliver the tag, so the tag
        // goes out at once.
        if (scaleTarget) {
            popup->SetPendingClick(SpringBack().OnComplete([self = engine::Ref<PopupButton>(this)] {
                if (self) self->DeliverClick();
            }));
        } else {
            popup->OnPopupPanelButtonClick(ButtonId, this);
        }
    }
    if (clickSound) AudioManager::Play("Ui_Tap_Basic");
}

bool PopupButton::MayClick(const ::Popup& popup) const {
    const bool open = popup.state == ::Popup::State::AnimatingIn || popup.state == ::Popup::State::Idle;
    const PopupManager* manager = PopupManager::Instance();
    return open && manager && manager->frontPopup == &popup && Interactable();
}

engine::tween::Tween PopupButton::SpringBack() {
    // Two tweens on one scale would work against each other, so the running one is ended first.
    squeeze.Kill();
    if (!scaleTarget) return {};
    squeeze = engine::tween::Scale(*scaleTarget, originalScale, ReleaseSeconds).SetLink(*this);
    return squeeze;
}

void PopupButton::DeliverClick() {
    ::Popup* popup = m_popup.Get();
    // During the 0.05 s of the spring the popup may have started to close or been covered by
    // another.
    if (popup && MayClick(*popup)) popup->OnPopupPanelButtonClick(ButtonId, this);
}
