#pragma once
// Internal: the pixels a filled outline covers, as rectangles one row tall (rows that
// repeat the one above are merged), so that a turned plain shape is drawn with SDL's
// rectangle fills. SDL's software triangles test every pixel of each triangle's box and
// blend through a scratch surface per triangle, which made turned panels cost several
// times their upright selves.
//
// The rule is that of those triangles, so a shape covers the same pixels either way:
// corners go to whole pixels (cut towards zero), a pixel is covered when its middle lies
// inside, and a middle exactly on an edge belongs to the shape on the edge's right.
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace engine::draw::detail {

class OutlineRows {
public:
    // outline in output pixels, a closed polygon in either winding; rows stay inside box.
    // The rectangles are valid until the next call.
    const std::vector<SDL_Rect>& Cover(std::span<const Vector2> outline, const SDL_Rect& box);

private:
    struct Edge {
        long long x0, y0, dx, dy;  // whole pixels, from top (y0) to bottom (y0 + dy > y0)
    };

    std::vector<Edge> edges_;
    std::vector<long long> crossings_;
    std::vector<SDL_Rect> rows_;
};

}  // namespace engine::draw::detail
