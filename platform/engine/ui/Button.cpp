/*
 * Turns a pointer click or a direct Click call into calls to both kinds of listener.
 */
#include "engine/ui/Button.h"

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {
const ComponentRegistration<Button> registration("Button");
}

void Button::Describe(ComponentType<Button>& type) {
    type.Inherit<Selectable>().Field("onClick", &Button::onClickCalls).Method("Click", &Button::Click);
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A listener may destroy the button, so its bound calls run only if it still exists.
    Ref<Button> self = this;
    onClick.Raise();
    if (self) InvokeAll(onClickCalls);
}

}  // namespace engine::ui
