#pragma once
// Dropdown: a choice among text options. Its caption shows the chosen option; a click opens
// the list: the list object is switched on as a layer above everything, and the item row
// inside it is copied once per option (its first Label shows the option; a Toggle on it is
// on for the chosen one). Put a layout group on the item's parent to stack the rows. A tap
// on a row chooses it and closes the list; a tap anywhere else only closes it. A change
// raises onValueChanged and runs the template's bound calls with the new index.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Dropdown : public Selectable, public PointerClickHandler {
public:
    static constexpr int kListSortOrder = 30000;

    std::vector<std::string> options;
    Ref<Label> captionText;
    Ref<GameObject> list;  // inactive at rest
    Ref<GameObject> item;  // the row copied for each option, inside the list, inactive
    Event<int> onValueChanged;
    std::vector<MethodCall> onValueChangedCalls;  // the template's "onValueChanged"

    int Value() const { return value_; }
    void SetValue(int index);  // clamped to the options; notifies when it changes
    void SetValueWithoutNotify(int index);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);
    void RefreshShownValue();  // the caption follows the options and the value

    void Show();
    void Hide();
    bool IsExpanded() const { return expanded_; }

    void OnPointerClick(const PointerEvent& event) override;

    static void Describe(ComponentType<Dropdown>& type);

protected:
    void OnEnable() override;
    void LateUpdate() override;  // the caption follows options changed directly
    void OnDisable() override;

private:
    void Set(int index, bool notify);

    int value_ = 0;
    bool expanded_ = false;
    std::vector<Ref<GameObject>> rows_;
    Ref<GameObject> blocker_;
};

}  // namespace engine::ui
