#pragma once
// SkeletonGraphicMultiObject: a rig graphic for screens, drawn by one CanvasRenderer child
// per sub-mesh (created as needed, spare ones hidden), each with one material. Per sub-mesh
// it calls its textureCallback when set (and loads no page itself), else gives the canvas
// renderer its own material with the sub-mesh page's picture.
//   {"type": "SkeletonGraphicMultiObject", "fields": {"skeletonDataAsset": "Core/Curtain/Curtain",
//    "textureCallback": {"ref": ""}}}
#include <vector>

#include "engine/core/Ref.h"
#include "skeleton/CanvasRenderer.h"
#include "skeleton/SkeletonRenderer.h"
#include "skeleton/SkeletonTextureCallback.h"

namespace skeleton {

class SkeletonGraphicMultiObject : public SkeletonRenderer {
public:
    SkeletonGraphicMultiObject() { takesTaps = false; }

    engine::Material material{"SkeletonGraphicDefault", nullptr, std::string(kSkeletonShader)};
    engine::Ref<SkeletonTextureCallback> textureCallback;

    // The canvas renderers in use this frame, one per sub-mesh.
    std::vector<CanvasRenderer*> CanvasRenderers() const;

    void Draw(engine::ui::DrawContext&) override {}  // the children draw
    std::vector<engine::Material*> Materials() override;

    static void Describe(engine::ComponentType<SkeletonGraphicMultiObject>& type);

protected:
    void OnMeshBuilt() override;

private:
    std::vector<engine::Ref<CanvasRenderer>> renderers_;
    std::size_t used_ = 0;
};

}  // namespace skeleton
