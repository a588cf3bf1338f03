/*
 * Draws the rig as one triangle command per sub-mesh on the component's own object. A built mesh
 * arrives through OnMeshBuilt, which sees to the pages and tells listeners, and Draw then reads
 * the page materials as the listeners left them.
 */
#include "skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"
#include "engine/ui/Canvas.h"

namespace skeleton {
namespace {
const engine::ComponentRegistration<SkeletonAnimation> registration("SkeletonAnimation");
}

void SkeletonAnimation::Describe(engine::ComponentType<SkeletonAnimation>& type) {
    type.Inherit<SkeletonRenderer>();
}

void SkeletonAnimation::OnMeshBuilt() {
    // Loading comes before the event, so a picture a listener sets is not overwritten by this
    // load.
    for (const SubMesh& sub : SubMeshes()) EnsurePageLoaded(sub.page);
    OnMeshAndMaterialsUpdated.Raise();
}

std::vector<engine::Material*> SkeletonAnimation::DV_GetMaterials() {
    std::vector<engine::Material*> out;
    for (const SubMesh& sub : SubMeshes()) {
        engine::Material* material = &PageMaterial(sub.page);
        // Sub-meshes on pages 0, 1 and 0 give two materials, page 0's first.
        if (std::find(out.begin(), out.end(), material) == out.end()) out.push_back(material);
    }
    return out;
}

void SkeletonAnimation::SetSortingOrder(int order) {
    auto* layer = Owner().GetOrAddComponent<engine::ui::Canvas>();
    layer->overrideSorting = true;
    layer->sortOrder = order;
}

int SkeletonAnimation::SortingOrder() const {
    const auto* layer = Owner().GetComponent<engine::ui::Canvas>();
    // A canvas that does not override sorting counts as order 0, the same as no canvas.
    return layer && layer->overrideSorting ? layer->sortOrder : 0;
}

void SkeletonAnimation::Draw(engine::ui::DrawContext& context) {
    const engine::Color tint = DrawnColor(context.alpha);
    if (tint.a <= 0) return;
    const engine::Affine transform = context.local * RigToLocal();
    for (const SubMesh& sub : SubMeshes()) {
        const auto& texture = PageMaterial(sub.page).mainTexture;
        context.list.Add(engine::draw::TrianglesCommand{
            sub.mesh, texture ? texture->handle : engine::draw::PictureHandle{}, tint, transform});
    }
}

}  // namespace skeleton
