/*
 * Fits its own object to the screen's safe area by setting its anchors as fractions of the screen.
 * Refresh runs at the end of the frame in which the object is enabled, and later whenever
 * FixedUpdate sees a different area.
 */
#include "game/core/widgets/SafeAreaPadding.h"

#include <cmath>

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/TimingExtensions.h"

namespace {

const engine::ComponentRegistration<SafeAreaPadding> registration("SafeAreaPadding");

constexpr float kWidenedInsetFrom = 50;  // pixels of bottom inset
constexpr float kInsetWidening = 1.25f;

bool Usable(float anchor) {
    return std::isfinite(anchor) && anchor >= 0;
}

}  // namespace

void SafeAreaPadding::Awake() {
    Panel = &Owner();
}

void SafeAreaPadding::OnEnable() {
    TimingExtensions::DoOnEndOfFrame(*this, [this] { Refresh(engine::device::GetSafeArea()); });
}

void SafeAreaPadding::FixedUpdate() {
    const engine::device::SafeArea current = engine::device::GetSafeArea();
    if (current != safeArea) Refresh(current);
}

void SafeAreaPadding::Refresh(engine::device::SafeArea area) {
    // Stored before the widening below, because FixedUpdate compares it with the device's raw
    // area; a widened copy would differ at every step.
    safeArea = area;
    // An inset of 50 stays 50, while 100 becomes 125.
    if (area.y > kWidenedInsetFrom) area.y *= kInsetWidening;

    const engine::device::ScreenSize screen = engine::device::GetScreenSize();
    const auto width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    const engine::Vector2 min{area.x / width, area.y / height};
    const engine::Vector2 max{(area.x + area.width) / width, (area.y + area.height) / height};
    // A screen size of zero makes the divisions infinite or undefined; the anchors then keep their
    // last values.
    if (!Panel || !Usable(min.x) || !Usable(min.y) || !Usable(max.x) || !Usable(max.y)) return;
    Panel->Rect().anchorMin = min;
    Panel->Rect().anchorMax = max;
}
