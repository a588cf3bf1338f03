/*
 * Resolves anchored rectangles into local rectangles with a placement on the canvas, and converts
 * between local units and canvas pixels. Resolve collects an object's ancestors, picks the
 * starting rectangle and applies ResolveChild downwards, each step multiplying the parent's
 * placement by the child's own. Placements have y up while results for callers have y down, so
 * each conversion flips y against the canvas height. Upright rectangles take shorter paths than
 * turned ones throughout.
 */
#include "engine/ui/Geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine::ui {

draw::Rect ResolvedRect::OnCanvas() const {
    // The first two corners are diagonal opposites, which is what lets the upright case stop after
    // them; keep that order.
    const Vector2 corners[] = {placement.Apply({xMin, yMin}), placement.Apply({xMin + width, yMin + height}),
                               placement.Apply({xMin + width, yMin}), placement.Apply({xMin, yMin + height})};
    const int count = Upright() ? 2 : 4;  // opposite corners suffice for an upright one
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
        bottom = std::min(bottom, corners[i].y);
        top = std::max(top, corners[i].y);
    }
    // The highest y-up edge becomes the y-down origin: on a canvas 1920 high, a top of 1900 gives
    // y = 20.
    return {left, static_cast<float>(kCanvas.height) - top, right - left, top - bottom};
}

float ResolvedRect::Scale() const {
    return Upright() ? std::abs(placement.d) : placement.YAxisLength();
}

Vector2 ResolvedRect::ToLocal(Vector2 canvasPixel) const {
    const Vector2 up{canvasPixel.x, static_cast<float>(kCanvas.height) - canvasPixel.y};
    if (Upright()) {
        const auto inverse = [](float value, float offset, float scale) {
            // An axis scaled to zero has no inverse, so each pixel maps to 0 on it instead of
            // dividing by zero.
            return scale == 0 ? 0 : (value - offset) / scale;
        };
        return {inverse(up.x, placement.x, placement.a), inverse(up.y, placement.y, placement.d)};
    }
    return placement.Inverse().Apply(up);
}

bool ResolvedRect::Contains(Vector2 canvasPixel) const {
    if (Upright()) return ui::Contains(OnCanvas(), canvasPixel);
    // A turned object scaled flat covers no area and its placement cannot be inverted, so this
    // test must come before ToLocal.
    if (placement.Determinant() == 0) return false;
    const Vector2 local = ToLocal(canvasPixel);
    return local.x >= xMin && local.x < xMin + width && local.y >= yMin && local.y < yMin + height;
}

Affine ResolvedRect::ToCanvasPixels() const {
    // The flip stands on the left, so it applies after the placement: y becomes the canvas height
    // minus y.
    return Affine{1, 0, 0, -1, 0, static_cast<float>(kCanvas.height)} * placement;
}

DrawnRect ResolvedRect::Drawn() const {
    if (Upright()) return {OnCanvas(), Affine{}};
    // Local units scaled to canvas pixels and turned y down, so that text and corners made
    // at their size on the canvas only need turning.
    const float s = Scale() > 0 ? Scale() : 1;
    // The rectangle is multiplied by s and flipped, and the transform divides by s and flips back
    // before placing it. With s = 2, yMin = -10 and height = 20, the rectangle's top is -20, which
    // the transform returns to local y = 10, the upper edge.
    return {{s * xMin, -s * (yMin + height), s * width, s * height},
            ToCanvasPixels() * Affine::Scale(1 / s, -1 / s)};
}

// With a canvas of 1080 x 1920, local x runs from -540 to 540 and the placement moves the origin
// to (540, 960).
ResolvedRect WholeCanvas() {
    ResolvedRect canvas;
    canvas.xMin = -canvas.width / 2;
    canvas.yMin = -canvas.height / 2;
    canvas.placement = Affine::Translation({canvas.width / 2, canvas.height / 2});
    return canvas;
}

// Anchors that coincide give just sizeDelta; spread anchors add their share of the parent. Anchors
// 0 and 1 with sizeDelta -40 in a parent 1080 wide give 1040.
Vector2 SizeIn(const RectTransform& rect, Vector2 parentSize) {
    return {(rect.anchorMax.x - rect.anchorMin.x) * parentSize.x + rect.sizeDelta.x,
            (rect.anchorMax.y - rect.anchorMin.y) * parentSize.y + rect.sizeDelta.y};
}

Vector2 OffsetMax(const RectTransform& rect) {
    return {rect.anchoredPosition.x + rect.sizeDelta.x * (1 - rect.pivot.x),
            rect.anchoredPosition.y + rect.sizeDelta.y * (1 - rect.pivot.y)};
}

Vector2 AnchorReference(const ResolvedRect& parent, const RectTransform& rect) {
    const auto along = [](float min, float extent, float anchorMin, float anchorMax, float pivot) {
        const float from = min + anchorMin * extent, to = min + anchorMax * extent;
        // The pivot also picks the point between the two anchors: in a parent from -540 to 540,
        // anchors 0 and 1 with pivot 0.5 give 0.
        return from + (to - from) * pivot;
    };
    return {along(parent.xMin, parent.width, rect.anchorMin.x, rect.anchorMax.x, rect.pivot.x),
            along(parent.yMin, parent.height, rect.anchorMin.y, rect.anchorMax.y, rect.pivot.y)};
}

Vector2 AnchorReference(const GameObject& object) {
    return AnchorReference(object.Parent() ? Resolve(*object.Parent()) : WholeCanvas(), object.Rect());
}

ResolvedRect ResolveChild(const ResolvedRect& parent, const RectTransform& rect) {
    const Vector2 size = SizeIn(rect, parent.Size());
    const Vector2 reference = AnchorReference(parent, rect);
    const Vector2 pivotAt{reference.x + rect.anchoredPosition.x, reference.y + rect.anchoredPosition.y};
    ResolvedRect child;
    child.width = size.x;
    child.height = size.y;
    // Placing the pivot at the local origin is what makes rotation and scale act around it.
    child.xMin = -rect.pivot.x * size.x;
    child.yMin = -rect.pivot.y * size.y;
    Affine local = Affine::Translation(pivotAt);
    if (rect.localRotation != 0) local = local * Affine::Rotation(rect.localRotation);
    // Read from the right: scale, then rotate, then move to the pivot's place, then apply the
    // parent. Width and height stay unscaled, since the scale lives in the placement.
    child.placement = parent.placement * local * Affine::Scale(rect.localScale.x, rect.localScale.y);
    return child;
}

ResolvedRect Resolve(const GameObject& object) {
    std::vector<const GameObject*> chain;
    std::size_t top = 0;  // the root canvas, else the world root
    for (const GameObject* o = &object; o; o = o->Parent()) {
        // Later matches overwrite earlier ones, so the topmost canvas wins over nested ones.
        if (Canvas::IsOn(*o)) top = chain.size();
        chain.push_back(o);
    }
    // top is still 0 when no canvas was found, so the entry has to be tested again before it is
    // trusted as a canvas.
    const bool fromCanvas = Canvas::IsOn(*chain[top]);
    if (!fromCanvas) top = chain.size() - 1;
    ResolvedRect rect = fromCanvas ? WholeCanvas() : ResolveChild(WholeCanvas(), chain[top]->Rect());
    // Starts one below top and ends at the object itself, index 0. If the object is the root
    // canvas, the loop does not run and the whole canvas is the answer.
    for (std::size_t i = top; i-- > 0;) rect = ResolveChild(rect, chain[i]->Rect());
    return rect;
}

draw::Rect CanvasRect(const GameObject& object) {
    return Resolve(object).OnCanvas();
}

Vector2 LocalSize(const GameObject& object) {
    return Resolve(object).Size();
}

bool Contains(const draw::Rect& rect, Vector2 point) {
    // Left and top edges are inside, right and bottom are not, so a point on the border of two
    // adjoining rectangles hits just one.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

bool Overlaps(const draw::Rect& a, const draw::Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

draw::Rect Intersect(const draw::Rect& a, const draw::Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width),
                bottom = std::min(a.y + a.height, b.y + b.height);
    // Disjoint rectangles give a size of zero, never a negative one: spans 0 to 10 and 20 to 30
    // give left 20, right 10 and width 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace engine::ui
