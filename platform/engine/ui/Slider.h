#pragma once
// Slider: a value between minValue and maxValue (whole numbers on request), shown by a
// fill rectangle that grows from one side and a handle that sits at the value. Pressing or
// dragging sets the value from the pointer's place along the slider's area (the handle's
// parent, else the fill's, else the slider itself). A change raises onValueChanged and runs
// the template's bound calls with the new value.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    Event<float> onValueChanged;
    std::vector<MethodCall> onValueChangedCalls;  // the template's "onValueChanged"

    float Value() const { return value_; }
    void SetValue(float value);  // clamped (and rounded); notifies when it changes
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;  // 0 at minValue, 1 at maxValue
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}

    static void Describe(ComponentType<Slider>& type);

protected:
    void OnEnable() override;
    void LateUpdate() override;  // follows changes of the range made directly

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(Vector2 canvasPixel);
    void UpdateVisuals();

    float value_ = 0;
};

}  // namespace engine::ui
