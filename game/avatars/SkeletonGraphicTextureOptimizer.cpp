/*
 * Answers the graphic's texture callback: the sub-mesh material's name picks a cached page, and
 * the renderer gets a copy of the graphic's material carrying it. The cache is built on the first
 * call that has a sub-mesh material, so the rig's base name is read then and not at start-up.
 */
#include "game/avatars/SkeletonGraphicTextureOptimizer.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/Picture.h"

static const engine::ComponentRegistration<SkeletonGraphicTextureOptimizer> registration(
    "SkeletonGraphicTextureOptimizer");

void SkeletonGraphicTextureOptimizer::Describe(engine::ComponentType<SkeletonGraphicTextureOptimizer>& type) {
    type.Field("skeletonGraphic", &SkeletonGraphicTextureOptimizer::skeletonGraphic)
        .Field("texturePath", &SkeletonGraphicTextureOptimizer::texturePath);
}

void SkeletonGraphicTextureOptimizer::Init() {
    loadedTextures.emplace();
    atlasBaseName = TextureCached::AtlasBaseName(skeletonGraphic ? skeletonGraphic->DataAsset() : nullptr);
}

void SkeletonGraphicTextureOptimizer::OnTextureUpdate(skeleton::CanvasRenderer& canvasRenderer,
                                                      const engine::Material& graphicMaterial,
                                                      engine::Material* subMeshMaterial) {
    if (!subMeshMaterial) return;
    if (!loadedTextures) Init();
    auto& record = (*loadedTextures)[subMeshMaterial->name];
    if (record) {
        record->Reuse();
    } else {
        record = std::make_unique<TextureCached>(subMeshMaterial->name, texturePath, atlasBaseName);
    }
    // Without a page the renderer keeps the material it had.
    if (!record->textureData) return;
    // A copy, so the graphic's own material keeps its texture for the other sub-meshes.
    engine::Material drawn = graphicMaterial;
    drawn.mainTexture = record->textureData;
    canvasRenderer.SetMaterial(drawn);
}

void SkeletonGraphicTextureOptimizer::OnDestroy() {
    loadedTextures.reset();  // each record lets its page go
}
