#pragma once
// Where a UI object's rectangle lies on the canvas. Rectangles are written as component
// engines write them: anchors and pivot are fractions of the parent's rectangle measured
// from its bottom-left corner, anchoredPosition and sizeDelta are local units with y up.
// A root canvas (a Canvas with no Canvas above it) fills the whole 1080 x 1920 reference
// canvas whatever its own rectangle says; everything below it resolves against its parent.
// Each object adds its position, rotation (around its pivot) and scale to its parent's
// placement, so a turned panel turns everything in it, for drawing and taps alike.
//
// The answers for callers are canvas pixels, origin top-left, y down, as draw commands and
// pointer positions use:  draw::Rect r = ui::CanvasRect(*button);  (for a turned object,
// the upright box around it).
#include "engine/core/GameObject.h"
#include "engine/draw/DrawList.h"
#include "engine/math/Affine.h"
#include "engine/math/Vector.h"

namespace engine::ui {

inline constexpr draw::CanvasSize kCanvas{};

// Maps an object's local units to canvas units (y up from the canvas's bottom edge); x and
// y are where its pivot lies.
using Placement = Affine;

// A rectangle as draw commands take it: the transform turns rect onto the canvas. For an
// upright object it is the identity and rect is the object's rectangle in canvas pixels;
// otherwise rect is the object's own, in pixels of its size on the canvas.
struct DrawnRect {
    draw::Rect rect;
    Affine transform;
};

// An object's rectangle in its own local units (the pivot is the origin) and where those
// units lie on the canvas.
struct ResolvedRect {
    float xMin = 0, yMin = 0;
    float width = static_cast<float>(kCanvas.width), height = static_cast<float>(kCanvas.height);
    Placement placement;

    Vector2 Size() const { return {width, height}; }
    draw::Rect OnCanvas() const;                 // canvas pixels, y down; the upright box around it
    float Scale() const;                         // canvas pixels per local unit, vertically (text, corners)
    Vector2 ToLocal(Vector2 canvasPixel) const;  // a canvas pixel in local units
    bool Upright() const { return placement.AxisAligned(); }
    bool Contains(Vector2 canvasPixel) const;  // inside the rectangle as it is turned
    Affine ToCanvasPixels() const;             // local units to canvas pixels, y down
    DrawnRect Drawn() const;
};

// The reference canvas, its local origin in its middle (as a canvas's pivot is).
ResolvedRect WholeCanvas();
ResolvedRect ResolveChild(const ResolvedRect& parent, const RectTransform& rect);
// Where the rectangle's anchors put its pivot before anchoredPosition, in the parent's
// local units (from the parent's pivot): local position = this + anchoredPosition.
Vector2 AnchorReference(const ResolvedRect& parent, const RectTransform& rect);
Vector2 AnchorReference(const GameObject& object);  // against its parent, or the canvas at the root
// The object's rectangle, through its ancestors up to its root canvas.
ResolvedRect Resolve(const GameObject& object);
draw::Rect CanvasRect(const GameObject& object);
Vector2 LocalSize(const GameObject& object);
// The size a rectangle gets inside a parent of the given size.
Vector2 SizeIn(const RectTransform& rect, Vector2 parentSize);
// The upper-right corner from the upper anchor, as component engines call it offsetMax.
Vector2 OffsetMax(const RectTransform& rect);

bool Contains(const draw::Rect& rect, Vector2 point);
bool Overlaps(const draw::Rect& a, const draw::Rect& b);
draw::Rect Intersect(const draw::Rect& a, const draw::Rect& b);

}  // namespace engine::ui
