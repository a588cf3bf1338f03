/*
 * Turns a material name into a page path and holds at most one count on that path in the shared
 * page table. The constructor acquires it, Release gives it back and Reuse takes it again; a set
 * textureData means a count is held.
 */
#include "game/avatars/TextureCached.h"

#include "engine/ui/Picture.h"
#include "game/avatars/internal/SkeletonPageTable.h"
#include "skeleton/SkeletonAssets.h"

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// textureName must be initialised before textureData, which loads from it; the declaration order
// in the class ensures this.
TextureCached::TextureCached(std::string_view materialName, std::string_view texturePath,
                             std::string_view atlasBaseName)
    : referenced(true),
      textureName(std::string(texturePath) + "/" + PageName(materialName, atlasBaseName)),
      textureData(SkeletonPageTable::Acquire(textureName, true)) {}

TextureCached::~TextureCached() {
    Release();
}

void TextureCached::Reuse() {
    if (!textureData) textureData = SkeletonPageTable::Acquire(textureName, false);
    referenced = true;
}

void TextureCached::Release() {
    // Keeps the destructor from counting down a second time after an earlier Release.
    if (!textureData) return;
    textureData.reset();
    SkeletonPageTable::Release(textureName);
}

std::string TextureCached::AtlasBaseName(const skeleton::SkeletonDataAsset* asset) {
    if (!asset || !asset->data || asset->data->atlasNames.empty()) return {};
    std::string name = asset->data->atlasNames.front();
    // The suffix has six characters, so cutting five keeps the underscore.
    if (name.ends_with("_Atlas")) name.resize(name.size() - 5);
    return name;
}

std::string TextureCached::PageName(std::string_view materialName, std::string_view atlasBaseName) {
    std::string_view name = materialName;
    if (!atlasBaseName.empty()) {
        // With the base Avatar_, Avatar_Material (Instance) is cut to six characters, Avatar,
        // which no longer starts with the base, so the next step passes it by.
        if (name.starts_with(std::string(atlasBaseName) + "Material"))
            name = name.substr(0, atlasBaseName.size() - 1);
        if (name.starts_with(atlasBaseName)) name = Trim(name.substr(atlasBaseName.size()));
    }
    constexpr std::string_view instance = " (Instance)";
    if (name.ends_with(instance)) name = Trim(name.substr(0, name.size() - instance.size()));
    return std::string(name);
}
