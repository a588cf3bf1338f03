/*
 * Turns the scroll position and the pointer into one selected cell. Inititalize must run first: it
 * fills positions and images in child order and sets init, without which Update does nothing.
 * Update then follows the scroll view while the pointer is held and otherwise eases it to the cell
 * around scrollPos. Drags, releases and taps all go through SelectNewItem, which tells the manager
 * and restyles the cells, until CloseSelect clears init.
 */
#include "game/episode/shop/SwipeItemShop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/episode/shop/InGameShopManager.h"

static const engine::ComponentRegistration<SwipeItemShop> registration("SwipeItemShop");

namespace {

constexpr float kSelectSeconds = 0.1f;
constexpr float kBackScale = 0.8f;
constexpr float kChosenScale = 1.15f;
constexpr float kSnap = 0.1f;  // part of the way to the cell each frame

}  // namespace

void SwipeItemShop::Describe(engine::ComponentType<SwipeItemShop>& type) {
    type.Field("sensitivity", &SwipeItemShop::sensitivity)
        .Field("scrollRect", &SwipeItemShop::scrollRect)
        .Field("backColor", &SwipeItemShop::backColor);
}

float SwipeItemShop::ScrollValue() const {
    return scrollRect ? scrollRect->HorizontalNormalizedPosition() : scrollPos;
}

void SwipeItemShop::SetScrollValue(float value) {
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(value);
}

void SwipeItemShop::Inititalize(InGameShopManager* shop) {
    manager = shop;
    const std::size_t n = Owner().ChildCount();
    positions.clear();
    images.clear();
    // Five cells give a spacing of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1. A lone cell gets a
    // spacing of 1, so that its window still has a width around 0.
    distance = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        positions.push_back(static_cast<float>(i) * (n > 1 ? distance : 0.0f));
        engine::GameObject* cell = Owner().Child(i);
        // A cell without an Image adds a null entry, so images and positions share their index.
        images.emplace_back(cell ? cell->GetComponent<engine::ui::Image>() : nullptr);
        if (images.back()) images.back()->color = backColor;
    }
    if (n == 0) return;
    const int middle = static_cast<int>(n / 2);
    init = true;
    SelectNewItem(middle, false);
    SetScrollValue(positions[middle]);
}

void SwipeItemShop::SelectNewItem(int index, bool input) {
    if (index < 0 || index >= static_cast<int>(positions.size())) return;
    // A finger's choice leaves scrollPos on the dragged value; any other choice makes the cell the
    // target Update eases to.
    if (!input) scrollPos = positions[index];
    currentPosition = index;
    if (manager) manager->SelectNewItem(index);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        engine::GameObject* cell = Owner().Child(i);
        if (!cell) continue;
        const bool selected = static_cast<int>(i) == index;
        engine::tween::Scale(*cell, selected ? 1.0f : kBackScale, kSelectSeconds);
        if (images[i])
            engine::tween::Tint(*images[i], selected ? engine::Color{} : backColor, kSelectSeconds);
    }
}

void SwipeItemShop::TapItem(int index) {
    SelectNewItem(index, false);
    tapped = true;
}

int SwipeItemShop::ReleasedOn(int pressed, float released) const {
    const int n = static_cast<int>(positions.size());
    if (pressed < 0 || pressed >= n) return currentPosition;
    // At least 1, so a sensitivity of zero or less can neither divide by zero nor swap the
    // thresholds.
    const float p = positions[pressed], d = distance, s = static_cast<float>(std::max(sensitivity, 1));
    // With spacing 0.25 and sensitivity 10 the threshold is 0.025: pressed on cell 2 at 0.5, a
    // release at 0.53 gives cell 3, while 0.51 falls through to the current cell.
    if (released > p + d / s && released < p + d) return std::min(pressed + 1, n - 1);
    if (released < p - d / s && released > p - d) return std::max(pressed - 1, 0);
    // The drag has already selected the cell under it; a tap on a cell has selected that one.
    return currentPosition;
}

int SwipeItemShop::WindowHolding(float position) const {
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Both bounds are strict: a position exactly between two cells, such as 0.125 with spacing
        // 0.25, belongs to neither and changes no selection.
        if (position > positions[i] - distance / 2 && position < positions[i] + distance / 2)
            return static_cast<int>(i);
    }
    return -1;
}

void SwipeItemShop::Update() {
    if (!init || positions.empty()) return;
    const bool held = engine::Input::PointerHeld();
    if (engine::Input::PointerDown()) lastPosition = currentPosition;
    if (engine::Input::PointerUp()) {
        // The exchange uses up the flag: after a tap, ReleasedOn must not run, as it could move
        // the selection off the tapped cell.
        if (!std::exchange(tapped, false)) SelectNewItem(ReleasedOn(lastPosition, ScrollValue()), false);
        return;
    }
    tapped = false;
    if (held) {
        scrollPos = ScrollValue();
    } else if (const int target = WindowHolding(scrollPos); target >= 0) {
        const float value = ScrollValue();
        SetScrollValue(value + (positions[target] - value) * kSnap);
    }
    const int under = WindowHolding(scrollPos);
    if (under >= 0 && under != currentPosition) SelectNewItem(under, held);
}

void SwipeItemShop::CloseSelect(int index, const std::function<void()>& onFinish) {
    // Cleared first, so Update no longer eases or reselects while the choice closes.
    init = false;
    if (onFinish) onFinish();
    if (scrollRect) scrollRect->horizontal = false;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        if (engine::GameObject* cell = Owner().Child(i))
            engine::tween::Scale(*cell, static_cast<int>(i) == index ? kChosenScale : 0.0f, kSelectSeconds);
    }
}
