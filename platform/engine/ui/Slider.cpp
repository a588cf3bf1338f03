/*
 * Keeps one number, value_, and mirrors it in the anchors of the fill and the handle. Pointer
 * input goes through FollowPointer and SetNormalizedValue to Set, which clamps, compares with the
 * current value and only then updates and notifies. OnEnable and LateUpdate clamp value_ in place
 * instead, so a template's value or a range changed directly is taken up without a notification.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/ComponentType.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {
namespace {

const ComponentRegistration<Slider> registration("Slider");

bool Vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

void Slider::Describe(ComponentType<Slider>& type) {
    DescribeEnum<Direction>({{"LeftToRight", Direction::LeftToRight},
                             {"RightToLeft", Direction::RightToLeft},
                             {"BottomToTop", Direction::BottomToTop},
                             {"TopToBottom", Direction::TopToBottom}});
    type.Inherit<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChangedCalls);
}

void Slider::OnEnable() {
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    value_ = Clamped(value_);
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // std::clamp would let NaN through, since comparisons with it are false; infinities also
    // become minValue.
    if (!std::isfinite(value)) value = minValue;
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. From 10 to 20, a value of 15 gives 0.5.
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * normalized);
}

void Slider::Set(float value, bool notify) {
    value = Clamped(value);
    // Compared after clamping, so dragging on beyond an end raises nothing more.
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (!notify) return;
    // A handler may destroy the slider, so self is checked before its members are used again.
    Ref<Slider> self = this;
    onValueChanged.Raise(value_);
    if (self) InvokeAll(onValueChangedCalls, value_);
}

void Slider::UpdateVisuals() {
    const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    const int axis = Vertical(direction) ? 1 : 0;
    // Only anchors along the slider's axis change. At t 0.3, LeftToRight fills 0 to 0.3 with the
    // handle at 0.3; RightToLeft fills 0.7 to 1 with the handle at 0.7.
    const auto place = [&](GameObject* object, bool fill) {
        if (!object) return;
        RectTransform& r = object->Rect();
        float& from = axis ? r.anchorMin.y : r.anchorMin.x;
        float& to = axis ? r.anchorMax.y : r.anchorMax.x;
        if (fill) {
            from = Reversed(direction) ? 1 - t : 0;
            to = Reversed(direction) ? 1 : t;
        } else {
            from = to = Reversed(direction) ? 1 - t : t;
        }
    };
    place(fillRect.Get(), true);
    place(handleRect.Get(), false);
}

void Slider::FollowPointer(Vector2 canvasPixel) {
    GameObject* area = handleRect ? handleRect->Parent() : (fillRect ? fillRect->Parent() : nullptr);
    const draw::Rect r = CanvasRect(area ? *area : Owner());
    // Canvas y runs down, so the vertical share is turned over; an area without size gives 0. With
    // x 100 and width 400, pixel 200 gives 0.25, which RightToLeft makes 0.75.
    float t = Vertical(direction) ? (r.height > 0 ? 1 - (canvasPixel.y - r.y) / r.height : 0)
                                  : (r.width > 0 ? (canvasPixel.x - r.x) / r.width : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnBeginDrag(const PointerEvent& event) {
    if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (IsInteractable()) FollowPointer(event.position);
}

}  // namespace engine::ui
