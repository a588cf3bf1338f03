#pragma once
// ScrollView: moves its content (a child of the viewport, usually sized by a layout group
// and a ContentSizeFitter) inside the viewport by dragging, with inertia after the release.
// Clamped keeps the content's edges from entering the viewport; Elastic lets it stretch past
// them while dragged and springs back; Unrestricted does neither. The content moves by its
// anchoredPosition, so code may also move it directly (tweens do).
//
// The normalised position is 0 at the left and bottom, 1 at the right and top (a list that
// starts at its top reads 1). onValueChanged reports it after every frame in which the
// content moved, for whatever reason.
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class ScrollView : public Component, public DragHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;
    Ref<GameObject> viewport;  // none: the scroll view's own object
    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed left after one second
    Event<Vector2> onValueChanged;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    Vector2 Velocity() const { return velocity_; }  // canvas pixels per second, y up
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    static void Describe(ComponentType<ScrollView>& type);

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 viewMin, viewSize, contentMin, contentSize;  // canvas pixels, y up
        Vector2 unitsPerPixel;  // the content's anchoredPosition per canvas pixel
    };
    bool Measure(Bounds& out) const;
    Vector2 Overshoot(const Bounds& b, Vector2 delta = {}) const;  // how far the content must move back
    void MoveContent(Vector2 canvasDelta, const Bounds& b);
    float NormalizedAlong(int axis, const Bounds& b) const;

    bool dragging_ = false;
    Vector2 velocity_;
    Vector2 pointerStart_;      // canvas pixels, y up
    Vector2 contentStart_;      // the content's anchoredPosition at the drag's start
    Vector2 previousPosition_;  // the content's anchoredPosition last frame
    Vector2 lastReported_{-1, -1};
    bool hasPrevious_ = false;
};

}  // namespace engine::ui
