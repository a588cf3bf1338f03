#pragma once
// Where rigs, atlases and page pictures come from. By default the engine's built-in
// resources; the game hands in its own lookup (packages first) at start-up. Rig and atlas
// files are resource kinds of their own ("<path>.skel.json", "<path>.atlas.json"), loadable
// from asset packages too; a file that does not read is logged and loads as nothing.
//   skeleton::SetAssetSource({.loadSkeleton = ..., .loadAtlas = ..., .loadPicture = ...});
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"
#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"

namespace engine::ui {
struct Picture;
}

namespace skeleton {

struct AssetSource {
    std::function<std::shared_ptr<const SkeletonData>(std::string_view path)> loadSkeleton;
    std::function<std::shared_ptr<const Atlas>(std::string_view path)> loadAtlas;
    std::function<std::shared_ptr<engine::ui::Picture>(std::string_view path)> loadPicture;
};

// Empty members keep the built-in lookup.
void SetAssetSource(AssetSource source);
const AssetSource& Assets();

// A rig with its atlases, as a renderer draws it: the rig from its resource path and each
// atlas the rig names, from the rig's folder.
struct SkeletonDataAsset {
    std::string path;    // the rig's resource path
    std::string folder;  // its folder, where its atlases and their pages are found
    std::shared_ptr<const SkeletonData> data;
    std::vector<std::shared_ptr<const Atlas>> atlases;  // those that load, in the rig's order

    // None when the rig does not load; a missing atlas leaves its regions undrawn.
    static std::shared_ptr<SkeletonDataAsset> Load(std::string_view path);
};

// The shader the rigs' materials draw with.
inline constexpr std::string_view kSkeletonShader = "Skeleton/Graphic";

}  // namespace skeleton

template <>
struct engine::ResourceType<skeleton::SkeletonData> {
    static constexpr ResourceKind kind = ResourceKind::Skeleton;
    static std::shared_ptr<skeleton::SkeletonData> Load(const std::filesystem::path& file);
    static std::shared_ptr<skeleton::SkeletonData> FromBytes(std::string bytes, const AssetOrigin& origin);
};

template <>
struct engine::ResourceType<skeleton::Atlas> {
    static constexpr ResourceKind kind = ResourceKind::Atlas;
    static std::shared_ptr<skeleton::Atlas> Load(const std::filesystem::path& file);
    static std::shared_ptr<skeleton::Atlas> FromBytes(std::string bytes, const AssetOrigin& origin);
};
