#pragma once
// PopupButton: a button inside a popup that sends its tag (ButtonId) to the popup. A press
// squeezes the scale target; the release springs it back and, once the spring has played,
// delivers the tag. A release counts only while the popup is the front popup, opening or
// Idle, and the UI button is interactable; those checks are made again when the tag is
// delivered, and a popup takes no other release while one click of it is on its way, so a
// double tap acts once (and a priced answer is never paid twice). A refused release plays
// no sound. A PopupButton without a popup only springs back and plays its sound.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/templates/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"

class Popup;

class PopupButton : public engine::Component,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerUpHandler {
public:
    static constexpr float PressedScale = 0.95f;
    static constexpr float PressSeconds = 0.02f;
    static constexpr float ReleaseSeconds = 0.05f;

    // Template fields.
    std::string ButtonId;  // the tag it sends
    bool clickSound = true;
    engine::Ref<engine::GameObject> scaleTarget;  // squeezed while pressed; none: no squeeze
    engine::Ref<::Popup> m_popup;
    engine::Ref<engine::ui::Button> m_button;  // its interactable flag rules

    engine::Vector3 originalScale{1, 1, 1};  // of the scale target, taken at start

    ::Popup* Popup() const { return m_popup.Get(); }

    virtual void Init();  // takes originalScale
    void OnPointerDown(const engine::ui::PointerEvent& event) override;
    void OnPointerUp(const engine::ui::PointerEvent& event) override;

    static void Describe(engine::ComponentType<PopupButton>& type);

protected:
    void Start() override { Init(); }

private:
    bool Interactable() const { return m_button && m_button->IsInteractable(); }
    bool MayClick(const ::Popup& popup) const;
    engine::tween::Tween SpringBack();  // none without a scale target
    void DeliverClick();

    engine::tween::Tween squeeze;
};
