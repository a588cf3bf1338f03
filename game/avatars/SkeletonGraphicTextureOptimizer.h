#pragma once
// SkeletonGraphicTextureOptimizer: pages a multi-object rig graphic placed on a screen by
// content. As the graphic's texture callback it loads each sub-mesh's page by name from
// texturePath on first use and hands the canvas renderer the graphic's material with that
// page; the pages stay until the component goes.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "game/avatars/TextureCached.h"
#include "skeleton/SkeletonGraphicMultiObject.h"
#include "skeleton/SkeletonTextureCallback.h"

class SkeletonGraphicTextureOptimizer : public skeleton::SkeletonTextureCallback {
public:
    engine::Ref<skeleton::SkeletonGraphicMultiObject> skeletonGraphic;  // set on the object
    std::string texturePath;                                            // set on the object
    std::string atlasBaseName;
    std::optional<std::map<std::string, std::unique_ptr<TextureCached>>> loadedTextures;  // none until Init

    // An empty map and the base name from the graphic's rig.
    void Init();
    void OnTextureUpdate(skeleton::CanvasRenderer& canvasRenderer, const engine::Material& graphicMaterial,
                         engine::Material* subMeshMaterial) override;

    static void Describe(engine::ComponentType<SkeletonGraphicTextureOptimizer>& type);

protected:
    void OnDestroy() override;
};
