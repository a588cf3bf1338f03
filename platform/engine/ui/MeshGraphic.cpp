/*
 * Builds one mesh from the corner arrays at the first draw that shows anything, then adds commands
 * that use it until MarkChanged drops it. Tint, picture and transform go with each command, so
 * they can change without a rebuild.
 */
#include "engine/ui/MeshGraphic.h"

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {
const ComponentRegistration<MeshGraphic> registration("MeshGraphic");
}

void MeshGraphic::Describe(ComponentType<MeshGraphic>& type) {
    type.Inherit<Graphic>()
        .Field("picture", &MeshGraphic::picture)
        .Field("positions", &MeshGraphic::positions)
        .Field("uvs", &MeshGraphic::uvs)
        .Field("colors", &MeshGraphic::colors)
        .Field("indices", &MeshGraphic::indices);
}

void MeshGraphic::Draw(DrawContext& context) {
    const Color tint = DrawnColor(context.alpha);
    if (tint.a <= 0 || indices.size() < 3) return;
    if (!built_) {
        auto mesh = std::make_shared<draw::Mesh>();
        mesh->vertices.reserve(positions.size());
        // The positions set the number of corners: with 4 positions and 2 uvs, the last two
        // corners take 0, 0, while entries beyond the positions go unused.
        for (std::size_t i = 0; i < positions.size(); ++i) {
            mesh->vertices.push_back(
                {positions[i], i < uvs.size() ? uvs[i] : Vector2{}, i < colors.size() ? colors[i] : Color{}});
        }
        mesh->indices = indices;
        built_ = std::move(mesh);
    }
    context.list.Add(draw::TrianglesCommand{built_, picture ? picture->handle : draw::PictureHandle{}, tint,
                                            context.local});
}

}  // namespace engine::ui
