#pragma once
// Toggle: a switch that a click flips. Its graphic (a check mark) is shown while it is on.
// A change raises onValueChanged with the new value and runs the template's bound calls
// with it. Toggles of one ToggleGroup are exclusive: turning one on turns the others off,
// and unless the group allows it, the one that is on cannot be switched off by a click.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;  // shown while on
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;
    std::vector<MethodCall> onValueChangedCalls;  // the template's "onValueChanged"

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies when it changes
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& event) override;

    static void Describe(ComponentType<Toggle>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    Toggle* ActiveToggle() const;  // the first toggle of the group that is on

    static void Describe(ComponentType<ToggleGroup>& type);

private:
    friend class Toggle;
    void Join(Toggle& toggle);  // once; when it is on, the others go off
    void Leave(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
