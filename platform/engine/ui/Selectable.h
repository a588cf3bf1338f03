#pragma once
// Selectable: the base of the widgets that take input (buttons, toggles, sliders, dropdowns,
// text inputs). It is interactable while its own switch is on, it runs, and no canvas group
// above says otherwise; a widget that is not interactable ignores taps (they still stop
// there, so nothing beneath reacts either). Its target graphic is tinted while pressed and
// while not interactable. Pressing an interactable selectable selects it (EventSystem).
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the Graphic on the object, when it has one
    Color pressedTint = Color::FromBytes(200, 200, 200);
    Color disabledTint = Color::FromBytes(200, 200, 200, 128);

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsSelected() const;
    void Select();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    static void Describe(ComponentType<Selectable>& type);

protected:
    friend class EventSystem;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
