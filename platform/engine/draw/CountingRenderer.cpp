/*
 * Tallies the commands of a frame by type without drawing them, replacing the previous frame's
 * counts once the walk is done.
 */
#include <type_traits>

#include "engine/draw/Renderer.h"

namespace engine::draw {

void CountingRenderer::Render(const DrawList& frame) {
    DrawCounts counts;
    for (const DrawCommand& command : frame.Commands()) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // T drops the const reference that the visitor's parameter carries, without which
                // no comparison here would match; pops match none and go uncounted.
                if constexpr (std::is_same_v<T, RectCommand>) ++counts.rects;
                if constexpr (std::is_same_v<T, ImageCommand>) ++counts.images;
                if constexpr (std::is_same_v<T, TextCommand>) ++counts.texts;
                // Three indices make a triangle and a remainder is dropped, so 7 indices count as
                // 2; a null mesh counts as 0.
                if constexpr (std::is_same_v<T, TrianglesCommand>)
                    counts.triangles += c.mesh ? static_cast<int>(c.mesh->indices.size() / 3) : 0;
                if constexpr (std::is_same_v<T, PushClipCommand>) ++counts.clips;
                if constexpr (std::is_same_v<T, PushAlphaCommand>) ++counts.alphas;
            },
            command);
    }
    last_ = counts;
    ++frames_;
}

}  // namespace engine::draw
