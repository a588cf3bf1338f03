/*
 * Pointer handlers keep pressed_, LateUpdate turns it and IsInteractable into one of three tints
 * for the target graphic, and OnDisable clears the press, the tint and the selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Selectable::Describe(ComponentType<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("pressedTint", &Selectable::pressedTint)
        .Field("disabledTint", &Selectable::disabledTint);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupState::Of(Owner()).interactable;
}

bool Selectable::IsSelected() const {
    return EventSystem::Selected() == this;
}

void Selectable::Select() {
    if (IsInteractable()) EventSystem::SetSelected(this);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // A press that lands while not interactable is not remembered, so becoming interactable
    // mid-press shows no pressed tint.
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Selectable::LateUpdate() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    // Worked out anew each time, so changing interactable needs no further call; the disabled tint
    // wins over the pressed one.
    graphic->SetStateTint(!IsInteractable() ? disabledTint : (pressed_ ? pressedTint : Color{}));
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetStateTint({});
    if (IsSelected()) EventSystem::SetSelected(nullptr);
}

}  // namespace engine::ui
