#pragma once
// Internal: canvas rectangles on whole output pixels, shared by the painter's parts.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/draw/DrawList.h"

namespace engine::draw::detail {

// Edges rounded to whole pixels, so that neighbouring fills neither overlap nor part.
inline SDL_Rect Snapped(const Rect& r) {
    const int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.width)),
              bottom = static_cast<int>(std::lround(r.y + r.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

inline SDL_Rect Enclosing(const Rect& r) {
    const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
    const int right = static_cast<int>(std::ceil(r.x + r.width)),
              bottom = static_cast<int>(std::ceil(r.y + r.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The upright box around rect under the map.
inline Rect Bounds(const Rect& r, const Affine& map) {
    const Vector2 corners[] = {map.Apply({r.x, r.y}), map.Apply({r.x + r.width, r.y}),
                               map.Apply({r.x, r.y + r.height}), map.Apply({r.x + r.width, r.y + r.height})};
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Vector2& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

// Scales and moves without turning or mirroring: drawn by SDL's fast rectangle calls.
inline bool Upright(const Affine& map) {
    return map.AxisAligned() && map.a > 0 && map.d > 0;
}

}  // namespace engine::draw::detail
