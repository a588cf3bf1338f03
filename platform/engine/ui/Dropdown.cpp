/*
 * Opens a list by copying the item row for each option and closes it by destroying the copies. A
 * click on a row goes through SetValue and then Hide, while a click on the blocker, a layer just
 * under the list, only hides. Both setters share Set, which clamps the index and decides whether
 * to notify. The expanded_ flag guards Show and Hide, so rows and blocker are made once per
 * opening.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

const ComponentRegistration<Dropdown> registration("Dropdown");

// One row of an open list: a tap chooses its option.
class DropdownRow : public Component, public PointerClickHandler {
public:
    Ref<Dropdown> dropdown;
    int index = 0;
    void OnPointerClick(const PointerEvent&) override {
        if (Dropdown* d = dropdown.Get()) {
            d->SetValue(index);
            d->Hide();
        }
    }
};

// A see-through layer under the open list: a tap on it closes the list.
class DropdownBlocker : public Component, public PointerClickHandler {
public:
    Ref<Dropdown> dropdown;
    void OnPointerClick(const PointerEvent&) override {
        if (Dropdown* d = dropdown.Get()) d->Hide();
    }
};

// Reuses a Canvas the object already carries, so opening the same list again adds no second one.
Canvas& OwnLayer(GameObject& object, int sortOrder) {
    Canvas* canvas = object.GetComponent<Canvas>();
    if (!canvas) canvas = object.AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortOrder = sortOrder;
    return *canvas;
}

}  // namespace

void Dropdown::Describe(ComponentType<Dropdown>& type) {
    type.Inherit<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value_)
        .Field("captionText", &Dropdown::captionText)
        .Field("list", &Dropdown::list)
        .Field("item", &Dropdown::item)
        .Field("onValueChanged", &Dropdown::onValueChangedCalls);
}

void Dropdown::OnEnable() {
    RefreshShownValue();
}

void Dropdown::LateUpdate() {
    Selectable::LateUpdate();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker is created outside the dropdown's own tree, so disabling the dropdown would not
    // remove it; left behind, it would go on taking taps.
    Hide();
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    // With 3 options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart because clamp
    // would get an upper bound of -1, below its lower one.
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (!changed || !notify) return;
    // A listener may destroy the dropdown, so the bound calls run only if it is still there.
    Ref<Dropdown> self = this;
    onValueChanged.Raise(value_);
    if (self) InvokeAll(onValueChangedCalls, value_);
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to the first index without notifying, even if the value changes.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Label* caption = captionText.Get();
    if (!caption) return;
    // A template writes value_ directly, past the clamp in Set, so the index can lie outside the
    // options; the caption is then empty.
    const bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    caption->text = valid ? options[static_cast<std::size_t>(value_)] : "";
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    GameObject* shown = list.Get();
    GameObject* row = item.Get();
    if (expanded_ || !shown || !row || !IsActiveAndEnabled()) return;
    expanded_ = true;
    shown->SetActive(true);
    OwnLayer(*shown, kListSortOrder);

    GameObject* blocker = GameObject::Create("Blocker");
    // At 29999 it lies under the list at 30000, so rows get their taps first and the blocker gets
    // those that miss.
    OwnLayer(*blocker, kListSortOrder - 1);
    // The hit test finds graphics, not click handlers, so the blocker needs an Image even though
    // alpha 0 keeps it unseen.
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    blocker->AddComponent<DropdownBlocker>()->dropdown = this;
    blocker_ = blocker;

    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* copy = Instantiate(*row, row->Parent());
        copy->SetName(options[i]);
        copy->SetActive(true);
        if (Label* label = copy->GetComponentInChildren<Label>()) label->text = options[i];
        // Set without notifying, so marking the current choice does not count as the user
        // switching the toggle.
        if (Toggle* toggle = copy->GetComponent<Toggle>())
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        auto* choice = copy->AddComponent<DropdownRow>();
        choice->dropdown = this;
        choice->index = static_cast<int>(i);
        rows_.emplace_back(copy);
    }
}

void Dropdown::Hide() {
    if (!expanded_) return;
    // Cleared before anything is destroyed, so a nested Hide returns at once.
    expanded_ = false;
    for (const auto& r : rows_) Destroy(r.Get());
    rows_.clear();
    Destroy(blocker_.Get());
    blocker_ = nullptr;
    if (GameObject* shown = list.Get()) shown->SetActive(false);
}

}  // namespace engine::ui
