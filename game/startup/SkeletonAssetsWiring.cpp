// The rig runtime loads rigs, atlases and pages through the game's lookup, so rigs and
// their pages can come from asset packages.
#include "engine/ui/Picture.h"
#include "game/core/content/ResourcesEx.h"
#include "skeleton/SkeletonAssets.h"

namespace {

[[maybe_unused]] const bool installed = [] {
    skeleton::SetAssetSource({
        [](std::string_view path) -> std::shared_ptr<const skeleton::SkeletonData> {
            return ResourcesEx::Load<skeleton::SkeletonData>(path);
        },
        [](std::string_view path) -> std::shared_ptr<const skeleton::Atlas> {
            return ResourcesEx::Load<skeleton::Atlas>(path);
        },
        [](std::string_view path) { return ResourcesEx::LoadPicture(path); },
    });
    return true;
}();

}  // namespace
