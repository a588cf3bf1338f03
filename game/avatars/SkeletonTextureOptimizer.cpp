/*
 * Follows one renderer: Init subscribes to its mesh updates, and each update marks and sweeps the
 * page records. Marks are cleared, the materials in use set them again, and whatever stays
 * unmarked is released. The subscription captures this, so it must be dropped before the component
 * goes.
 */
#include "game/avatars/SkeletonTextureOptimizer.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/Picture.h"
#include "game/avatars/SkeletonFixShader.h"
#include "game/core/content/CoreShader.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<SkeletonTextureOptimizer> registration("SkeletonTextureOptimizer");

void SkeletonTextureOptimizer::Describe(engine::ComponentType<SkeletonTextureOptimizer>& type) {
    type.Field("texturePath", &SkeletonTextureOptimizer::texturePath)
        .Field("atlasBaseName", &SkeletonTextureOptimizer::atlasBaseName);
}

void SkeletonTextureOptimizer::Init(skeleton::SkeletonAnimation* skeleton, std::string_view texturesPath) {
    // Must come before sAnim changes, or the old renderer would go on calling this component.
    if (sAnim && subscription_) sAnim->OnMeshAndMaterialsUpdated.Unsubscribe(subscription_);
    subscription_ = 0;
    sAnim = skeleton;
    texturePath = std::string(texturesPath);
    atlasBaseName = TextureCached::AtlasBaseName(skeleton ? skeleton->DataAsset() : nullptr);
    // Old records hold paths built from the previous folder and base name.
    loadedTextures.clear();
    if (skeleton)
        subscription_ =
            skeleton->OnMeshAndMaterialsUpdated.Subscribe([this] { OnMeshAndMaterialsUpdated(); });
}

void SkeletonTextureOptimizer::OnMeshAndMaterialsUpdated() {
    if (!sAnim) return;
    const auto materials = sAnim->DV_GetMaterials();
    // An update with no materials keeps the pages as they are instead of releasing them all.
    if (materials.empty()) return;
    for (auto& [name, record] : loadedTextures) record->referenced = false;
    CoreShader* shaders = App::GetShaders();
    for (engine::Material* material : materials) {
        if (!material) continue;
        auto& record = loadedTextures[material->name];
        if (record) {
            record->Reuse();
        } else {
            record = std::make_unique<TextureCached>(material->name, texturePath, atlasBaseName);
        }
        material->mainTexture = record->textureData;
        if (shaders) shaders->ReplaceShader(material, SkeletonFixShader::ShaderKey);
    }
    // Sweeping after the loop spares a reload of the pages that the old and new looks share.
    for (auto& [name, record] : loadedTextures) {
        if (!record->referenced) record->Release();
    }
}

void SkeletonTextureOptimizer::OnDestroy() {
    if (sAnim && subscription_) sAnim->OnMeshAndMaterialsUpdated.Unsubscribe(subscription_);
    subscription_ = 0;
    loadedTextures.clear();  // each record lets its page go
}
