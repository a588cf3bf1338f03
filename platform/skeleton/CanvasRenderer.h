#pragma once
// CanvasRenderer: one sub-mesh of a multi-object rig graphic, on a child object of it, drawn
// with one material. The graphic hands it the mesh and the map from rig units.
#include <memory>

#include "engine/draw/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"

namespace skeleton {

class CanvasRenderer : public engine::ui::Graphic, public engine::MaterialOwner {
public:
    CanvasRenderer() { takesTaps = false; }

    void SetMaterialCount(int count) { materialCount_ = count; }
    int MaterialCount() const { return materialCount_; }
    void SetMaterial(const engine::Material& material) { material_ = material; }
    const engine::Material& GetMaterial() const { return material_; }
    void SetMesh(std::shared_ptr<const engine::draw::Mesh> mesh, engine::Affine fromRig) {
        mesh_ = std::move(mesh);
        fromRig_ = fromRig;
    }

    void Draw(engine::ui::DrawContext& context) override;
    std::vector<engine::Material*> Materials() override { return {&material_}; }

private:
    int materialCount_ = 0;
    engine::Material material_;
    std::shared_ptr<const engine::draw::Mesh> mesh_;
    engine::Affine fromRig_{};
};

}  // namespace skeleton
