#pragma once
// SkeletonTextureOptimizer: keeps in memory only the atlas pages a stage avatar's current
// look draws. After each mesh update of the avatar's renderer it marks the pages of this
// frame's materials used (loading those it lacks from the texture folder, by the material's
// page name), gives each material its page and the skeleton shader, and releases every page
// no material used. Records stay, so a page that comes back reloads by its stored path.
//   optimizer->Init(renderer, AvatarCabaner::GetTexturesPath(book, key));
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"
#include "game/avatars/TextureCached.h"
#include "skeleton/SkeletonAnimation.h"

class SkeletonTextureOptimizer : public engine::Component {
public:
    engine::Ref<skeleton::SkeletonAnimation> sAnim;
    std::string texturePath;
    std::string atlasBaseName;
    std::map<std::string, std::unique_ptr<TextureCached>> loadedTextures;  // by material name

    void Init(skeleton::SkeletonAnimation* skeleton, std::string_view texturesPath);

    static void Describe(engine::ComponentType<SkeletonTextureOptimizer>& type);

protected:
    void OnDestroy() override;

private:
    void OnMeshAndMaterialsUpdated();

    engine::SubscriptionToken subscription_ = 0;
};
