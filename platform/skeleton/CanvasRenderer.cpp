/*
 * Queues the sub-mesh as one triangle command, or nothing when the mesh is missing, the material
 * count is below one or the tint is fully transparent.
 */
#include "skeleton/CanvasRenderer.h"

namespace skeleton {

void CanvasRenderer::Draw(engine::ui::DrawContext& context) {
    const engine::Color tint = DrawnColor(context.alpha);
    if (!mesh_ || materialCount_ < 1 || tint.a <= 0) return;
    const auto& texture = material_.mainTexture;
    context.list.Add(engine::draw::TrianglesCommand{
        mesh_, texture ? texture->handle : engine::draw::PictureHandle{}, tint, context.local * fromRig_});
}

}  // namespace skeleton
