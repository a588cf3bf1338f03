#pragma once
// SkeletonAnimation: the stage's rig graphic. Every frame it advances and poses its rig,
// rebuilds the sub-meshes, raises OnMeshAndMaterialsUpdated and then draws: a page picture a
// listener puts into a material shows in that same frame. DV_GetMaterials gives the
// materials of this frame's sub-meshes, so a pager can release every other page.
//   {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "Books/.../Anna",
//    "initialSkinName": "partywear", "startingAnimation": "idle", "loadPages": false}}
#include <vector>

#include "engine/events/Event.h"
#include "skeleton/SkeletonRenderer.h"

namespace skeleton {

class SkeletonAnimation : public SkeletonRenderer {
public:
    engine::Event<> OnMeshAndMaterialsUpdated;

    // This frame's sub-meshes' materials, each once, in draw order; empty before a mesh or
    // when no slot shows anything.
    std::vector<engine::Material*> DV_GetMaterials();
    // A layer of its own drawn at that sort order, so stage characters overlap as the stage
    // orders them whatever their place in the tree.
    void SetSortingOrder(int order);
    int SortingOrder() const;

    void Draw(engine::ui::DrawContext& context) override;

    static void Describe(engine::ComponentType<SkeletonAnimation>& type);

protected:
    void OnMeshBuilt() override;
};

}  // namespace skeleton
