/*
 * Stores the on state and keeps groups exclusive. Turning a toggle on goes from Set to Join to
 * TurnedOn, which calls SetIsOn(false) on the others; those calls do not enter the group again,
 * because Set joins only when turning on. The others therefore notify before the toggle that was
 * turned on.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {
const ComponentRegistration<Toggle> toggleRegistration("Toggle");
const ComponentRegistration<ToggleGroup> groupRegistration("ToggleGroup");
}  // namespace

void Toggle::Describe(ComponentType<Toggle>& type) {
    type.Inherit<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChangedCalls);
}

void Toggle::OnEnable() {
    // Joining with isOn_ already true from the template turns the group's other toggles off.
    if (ToggleGroup* g = group.Get()) g->Join(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.Get()) g->Leave(*this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    const ToggleGroup* g = group.Get();
    // This holds for clicks only; SetIsOn(false) from code can still leave the group with none on.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // Handlers of the toggles being turned off may destroy this one, so self is checked after Join
    // and again after Raise.
    Ref<Toggle> self = this;
    if (ToggleGroup* g = group.Get(); g && on) g->Join(*this);  // turns the others off
    if (!notify || !self) return;
    onValueChanged.Raise(on);
    if (self) InvokeAll(onValueChangedCalls, on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void ToggleGroup::Describe(ComponentType<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_) {
        if (t && t->IsOn()) return t.Get();
    }
    return nullptr;
}

void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t == &toggle; }))
        toggles_.emplace_back(&toggle);
    if (toggle.IsOn()) TurnedOn(toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // Works on a copy, since handlers run by SetIsOn may make toggles join or leave and change
    // toggles_ during the loop.
    const auto others = toggles_;
    for (const auto& t : others) {
        if (t && t.Get() != &toggle) t->SetIsOn(false);
    }
}

}  // namespace engine::ui
