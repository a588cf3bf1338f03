#pragma once
// A 2D affine map: position, rotation, scale and skew in one 2 x 3 matrix,
//   (px, py) -> (a px + c py + x, b px + d py + y).
// The UI composes one per object down its tree; draw commands carry one from their own
// coordinates to canvas pixels. `outer * inner` maps through inner first.
#include <cmath>
#include <numbers>

#include "engine/math/Vector.h"

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // the images of the x and y unit vectors: (a, b), (c, d)
    float x = 0, y = 0;                // where the origin goes

    static Affine Translation(Vector2 by) { return {1, 0, 0, 1, by.x, by.y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise for y up (clockwise on a y-down screen).
    static Affine Rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180;
        const float cos = std::cos(r), sin = std::sin(r);
        return {cos, sin, -sin, cos, 0, 0};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + x, b * p.x + d * p.y + y}; }
    Vector2 ApplyToVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    friend Affine operator*(const Affine& outer, const Affine& inner) {
        return {
            outer.a * inner.a + outer.c * inner.b,           outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,           outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.x + outer.c * inner.y + outer.x, outer.b * inner.x + outer.d * inner.y + outer.y};
    }

    float Determinant() const { return a * d - b * c; }
    // The map back; a map that flattens the plane has none, and gets the zero map.
    Affine Inverse() const {
        const float det = Determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        return {d / det, -b / det, -c / det, a / det, (c * y - d * x) / det, (b * x - a * y) / det};
    }

    // Moves and scales along the axes only, so a rectangle stays an upright rectangle.
    bool AxisAligned() const { return b == 0 && c == 0; }
    float XAxisLength() const { return std::hypot(a, b); }
    float YAxisLength() const { return std::hypot(c, d); }

    friend bool operator==(const Affine&, const Affine&) = default;
};

}  // namespace engine
