/*
 * Shows each sub-mesh through a CanvasRenderer on a child object of its own. A built mesh runs
 * OnMeshBuilt, which adds children as needed, feeds the first ones their mesh, map and material,
 * and switches the rest off. Children are kept for reuse, so renderers_ can be longer than what is
 * shown, and used_ marks how many count.
 */
#include "skeleton/SkeletonGraphicMultiObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"

namespace skeleton {
namespace {
const engine::ComponentRegistration<SkeletonGraphicMultiObject> registration("SkeletonGraphicMultiObject");
}

void SkeletonGraphicMultiObject::Describe(engine::ComponentType<SkeletonGraphicMultiObject>& type) {
    type.Inherit<SkeletonRenderer>().Field("textureCallback", &SkeletonGraphicMultiObject::textureCallback);
}

void SkeletonGraphicMultiObject::OnMeshBuilt() {
    const auto& subMeshes = SubMeshes();
    // Drop renderers whose objects went (destroyed from outside).
    std::erase_if(renderers_, [](const auto& renderer) { return !renderer; });
    while (renderers_.size() < subMeshes.size()) {
        engine::GameObject* child =
            engine::GameObject::Create("Submesh " + std::to_string(renderers_.size()), &Owner());
        // The child's origin is this object's pivot, where the rig's origin sits.
        auto& rect = child->Rect();
        rect.anchorMin = rect.anchorMax = Rect().pivot;
        rect.pivot = Rect().pivot;
        rect.sizeDelta = {0, 0};
        renderers_.emplace_back(child->AddComponent<CanvasRenderer>());
    }
    // With three renderers and two sub-meshes, the third is switched off and kept for a later
    // mesh.
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        CanvasRenderer& renderer = *renderers_[i];
        const bool used = i < subMeshes.size();
        if (renderer.Owner().ActiveSelf() != used) renderer.Owner().SetActive(used);
        if (!used) continue;
        const SubMesh& sub = subMeshes[i];
        renderer.color = color;
        renderer.SetMesh(sub.mesh, RigToLocal());
        renderer.SetMaterialCount(1);
        engine::Material& pageMaterial = PageMaterial(sub.page);
        // With a callback set, the page is neither loaded nor put on the renderer here; that is
        // left to the callback.
        if (SkeletonTextureCallback* callback = textureCallback.Get()) {
            callback->OnTextureUpdate(renderer, material, &pageMaterial);
        } else {
            EnsurePageLoaded(sub.page);
            // A copy takes the page's texture, so the shared material stays unchanged for the
            // other sub-meshes.
            engine::Material drawn = material;
            drawn.mainTexture = pageMaterial.mainTexture;
            renderer.SetMaterial(drawn);
        }
    }
    used_ = subMeshes.size();
}

std::vector<CanvasRenderer*> SkeletonGraphicMultiObject::CanvasRenderers() const {
    std::vector<CanvasRenderer*> out;
    for (std::size_t i = 0; i < used_ && i < renderers_.size(); ++i) {
        // A child destroyed since the last mesh is skipped, so positions may not match the
        // sub-meshes.
        if (renderers_[i]) out.push_back(renderers_[i].Get());
    }
    return out;
}

std::vector<engine::Material*> SkeletonGraphicMultiObject::Materials() {
    std::vector<engine::Material*> out = SkeletonRenderer::Materials();
    // The shared material goes first, ahead of those the base class reports.
    out.insert(out.begin(), &material);
    return out;
}

}  // namespace skeleton
