#include "engine/draw/internal/OutlineRows.h"

#include <algorithm>
#include <cmath>

namespace engine::draw::detail {
namespace {

// Far beyond any output, and small enough that the products below fit.
constexpr float kFar = 1 << 24;

long long WholePixel(float v) {
    return static_cast<long long>(std::fmin(std::fmax(v, -kFar), kFar));  // NaN goes to -kFar
}

long long CeilDiv(long long n, long long d) {  // d > 0
    return n >= 0 ? (n + d - 1) / d : -(-n / d);
}

}  // namespace

const std::vector<SDL_Rect>& OutlineRows::Cover(std::span<const Vector2> outline, const SDL_Rect& box) {
    rows_.clear();
    edges_.clear();
    if (outline.size() < 3) return rows_;
    long long top = box.y + box.h, bottom = box.y;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 from = outline[i], to = outline[(i + 1) % outline.size()];
        long long x0 = WholePixel(from.x), y0 = WholePixel(from.y);
        long long x1 = WholePixel(to.x), y1 = WholePixel(to.y);
        if (y0 == y1) continue;  // no row's middle lies on it
        if (y1 < y0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        edges_.push_back({x0, y0, x1 - x0, y1 - y0});
        top = std::min(top, y0);
        bottom = std::max(bottom, y1);
    }
    top = std::max<long long>(top, box.y);
    bottom = std::min<long long>(bottom, box.y + box.h);
    const long long left = box.x, right = box.x + box.w;
    for (long long y = top; y < bottom; ++y) {
        crossings_.clear();
        for (const Edge& e : edges_) {
            if (y < e.y0 || y >= e.y0 + e.dy) continue;
            // The first pixel whose middle lies at or right of where the edge crosses this
            // row's middle, x0 + (y + 1/2 - y0) dx / dy, in halves to stay whole.
            crossings_.push_back(CeilDiv(2 * e.x0 * e.dy + (2 * (y - e.y0) + 1) * e.dx - e.dy, 2 * e.dy));
        }
        std::sort(crossings_.begin(), crossings_.end());
        for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
            const auto from = static_cast<int>(std::max(crossings_[i], left));
            const auto to = static_cast<int>(std::min(crossings_[i + 1], right));
            if (to <= from) continue;
            if (!rows_.empty()) {
                SDL_Rect& last = rows_.back();
                if (last.x == from && last.w == to - from && last.y + last.h == y) {
                    ++last.h;
                    continue;
                }
            }
            rows_.push_back({from, static_cast<int>(y), to - from, 1});
        }
    }
    return rows_;
}

}  // namespace engine::draw::detail
