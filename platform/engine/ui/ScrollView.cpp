/*
 * Scrolls by changing the content's anchoredPosition. Measure takes a snapshot of view and content
 * in canvas pixels, Overshoot tells how far a planned move would bring an edge into the view, and
 * MoveContent applies the corrected move. OnDrag follows the pointer; LateUpdate learns the speed
 * from that movement, then glides or springs back after the release. A snapshot is out of date
 * once the content has moved, so a later step must measure again.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {
namespace {

const ComponentRegistration<ScrollView> registration("ScrollView");

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Canvas pixels with y up, as anchored positions move.
void UpRect(const draw::Rect& r, Vector2& min, Vector2& size) {
    min = {r.x, static_cast<float>(kCanvas.height) - r.y - r.height};
    size = {r.width, r.height};
}

Vector2 UpPixel(Vector2 canvasPixel) {
    return {canvasPixel.x, static_cast<float>(kCanvas.height) - canvasPixel.y};
}

// How far a drag past the edge moves the content: less and less, never more than the view.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 1000 pixels, a pull of 200 past the edge shows as 1000 * (1 - 1 / 1.11), about
    // 99.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

constexpr float kStill = 1;  // canvas pixels per second: slower counts as stopped

}  // namespace

void ScrollView::Describe(ComponentType<ScrollView>& type) {
    DescribeEnum<Movement>({{"Unrestricted", Movement::Unrestricted},
                            {"Elastic", Movement::Elastic},
                            {"Clamped", Movement::Clamped}});
    type.Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("movementType", &ScrollView::movementType)
        .Field("elasticity", &ScrollView::elasticity)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate);
}

bool ScrollView::Measure(Bounds& b) const {
    const GameObject* moved = content.Get();
    if (!moved) return false;
    const GameObject& view = viewport ? *viewport : Owner();
    UpRect(CanvasRect(view), b.viewMin, b.viewSize);
    UpRect(CanvasRect(*moved), b.contentMin, b.contentSize);
    // Content smaller than the view counts as the view's size, grown around its pivot, so a
    // short list stays where its pivot puts it.
    for (int axis = 0; axis < 2; ++axis) {
        const float grow = Along(b.viewSize, axis) - Along(b.contentSize, axis);
        if (grow <= 0) continue;
        // A view 1000 high, content 400 high and pivot y 1 give grow 600: the minimum drops by 600
        // and the top stays.
        Along(b.contentMin, axis) -= grow * Along(moved->Rect().pivot, axis);
        Along(b.contentSize, axis) += grow;
    }
    const Placement p = moved->Parent() ? Resolve(*moved->Parent()).placement : Placement{};
    // A zero here yields 0 units per pixel instead of a division by zero, and MoveContent then
    // leaves that axis still.
    b.unitsPerPixel = {p.a != 0 ? 1 / p.a : 0, p.d != 0 ? 1 / p.d : 0};
    return true;
}

// The result is added to delta: with the view at 0 to 1000 and the content at -2000 to 1000, a
// delta of -100 returns +100. Measure makes the content at least as large as the view, so both
// edges cannot be inside.
Vector2 ScrollView::Overshoot(const Bounds& b, Vector2 delta) const {
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical) || movementType == Movement::Unrestricted) continue;
        const float min = Along(b.contentMin, axis) + Along(delta, axis);
        const float max = min + Along(b.contentSize, axis);
        const float viewMin = Along(b.viewMin, axis), viewMax = viewMin + Along(b.viewSize, axis);
        if (min > viewMin)
            Along(offset, axis) = viewMin - min;
        else if (max < viewMax)
            Along(offset, axis) = viewMax - max;
    }
    return offset;
}

// Call it only after Measure returned true, which proves content is set. Callers may pass movement
// for a locked axis; it is dropped here.
void ScrollView::MoveContent(Vector2 canvasDelta, const Bounds& b) {
    RectTransform& r = content->Rect();
    if (horizontal) r.anchoredPosition.x += canvasDelta.x * b.unitsPerPixel.x;
    if (vertical) r.anchoredPosition.y += canvasDelta.y * b.unitsPerPixel.y;
}

float ScrollView::NormalizedAlong(int axis, const Bounds& b) const {
    const float hidden = Along(b.contentSize, axis) - Along(b.viewSize, axis);
    const float fromMin = Along(b.viewMin, axis) - Along(b.contentMin, axis);
    // With nothing hidden there is no ratio to take: 1 when the content starts before the view's
    // minimum, else 0.
    if (hidden <= 0.001f) return fromMin > 0.001f ? 1 : 0;
    return fromMin / hidden;
}

Vector2 ScrollView::NormalizedPosition() const {
    Bounds b;
    if (!Measure(b)) return {};
    return {NormalizedAlong(0, b), NormalizedAlong(1, b)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    Bounds b;
    if (!Measure(b)) return;
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Along(b.contentSize, axis) - Along(b.viewSize, axis);
        // For a view of 1000 and content of 3000, hidden is 2000, so position 0.25 puts the
        // content's minimum 500 before the view's.
        const float wantedMin = Along(b.viewMin, axis) - Along(position, axis) * hidden;
        Along(delta, axis) = wantedMin - Along(b.contentMin, axis);
    }
    MoveContent(delta, b);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, VerticalNormalizedPosition()});
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({HorizontalNormalizedPosition(), value});
}

void ScrollView::OnPotentialDrag(const PointerEvent&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!content) return;
    dragging_ = true;
    StopMovement();
    // Taken from the current position, not pressPosition, so the distance covered before the drag
    // began does not make the content jump.
    pointerStart_ = UpPixel(event.position);
    contentStart_ = content->Rect().anchoredPosition;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    Bounds b;
    if (!dragging_ || !Measure(b)) return;
    const Vector2 pointer = UpPixel(event.position);
    RectTransform& r = content->Rect();
    // Reckoned from the drag's start and not from the last event, so elastic resistance does not
    // pile up from one event to the next.
    const Vector2 wanted{contentStart_.x + (pointer.x - pointerStart_.x) * b.unitsPerPixel.x,
                         contentStart_.y + (pointer.y - pointerStart_.y) * b.unitsPerPixel.y};
    Vector2 delta{(wanted.x - r.anchoredPosition.x) / std::max(b.unitsPerPixel.x, 1e-6f),
                  (wanted.y - r.anchoredPosition.y) / std::max(b.unitsPerPixel.y, 1e-6f)};
    const Vector2 offset = Overshoot(b, delta);
    for (int axis = 0; axis < 2; ++axis) {
        const float over = Along(offset, axis);
        if (over == 0) continue;
        // Clamped stops at the edge; Elastic gives way less and less past it.
        Along(delta, axis) += over;
        if (movementType == Movement::Elastic)
            Along(delta, axis) -= RubberDelta(over, Along(b.viewSize, axis));
    }
    MoveContent(delta, b);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::LateUpdate() {
    Bounds b;
    if (!Measure(b)) return;
    const float dt = Time::UnscaledDeltaTime();
    if (!dragging_ && dt > 0) {
        const Vector2 offset = Overshoot(b);
        Vector2 delta;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Along(velocity_, axis);
            const float over = Along(offset, axis);
            if (movementType == Movement::Elastic && over != 0) {
                // Springs back, the nearer the slower; the last half pixel at once.
                const float step = over * (1 - std::exp(-dt * 4 / std::max(elasticity, 1e-3f)));
                // With elasticity 0.1 and a frame of 1/60 s, step is about 49% of the overshoot:
                // 100 pixels become about 51.
                Along(delta, axis) = std::abs(over - step) < 0.5f ? over : step;
                speed = 0;
            } else if (inertia) {
                // The power of dt makes the slowing independent of the frame rate: at 0.135, 1000
                // pixels per second become 135 after one second. Decay alone only approaches zero,
                // hence kStill.
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < kStill) speed = 0;
                Along(delta, axis) = speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == Movement::Clamped) {
            // Cuts the move so the edge stops exactly at the view's, and drops the speed so it
            // does not push on next frame.
            const Vector2 back = Overshoot(b, delta);
            delta = {delta.x + back.x, delta.y + back.y};
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
        }
        if (delta.x != 0 || delta.y != 0) MoveContent(delta, b);
    }
    const Vector2 now = content->Rect().anchoredPosition;
    // OnEndDrag only lowers the flag, so the speed gathered here is what the glide starts with.
    // The first frame has no previous position to compare.
    if (dragging_ && inertia && hasPrevious_ && dt > 0) {
        const Vector2 moved{(now.x - previousPosition_.x) / std::max(b.unitsPerPixel.x, 1e-6f) / dt,
                            (now.y - previousPosition_.y) / std::max(b.unitsPerPixel.y, 1e-6f) / dt};
        // A frame of 1/60 s takes a sixth of the difference, smoothing uneven movement; 0.1 s or
        // longer takes it whole.
        const float blend = std::min(1.0f, dt * 10);
        velocity_ = {velocity_.x + (moved.x - velocity_.x) * blend,
                     velocity_.y + (moved.y - velocity_.y) * blend};
    }
    previousPosition_ = now;
    const Vector2 normalized = NormalizedPosition();
    const bool changed = hasPrevious_ && !(normalized == lastReported_);
    lastReported_ = normalized;
    hasPrevious_ = true;
    // Raised last, with the state already stored: if a handler moves the content, the next
    // LateUpdate reports that move.
    if (changed) onValueChanged.Raise(normalized);
}

}  // namespace engine::ui
