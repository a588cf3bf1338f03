#pragma once
// How assets are named inside packages: the project path of the source file in
// lower case. Content made for download sits under the content project's resource
// folder, content shared with the application under the application's resource
// folder; the game's resource lookup strips either prefix (the first that matches,
// in this order) to get a resource path, and the packer writes them.
#include <array>
#include <string_view>

namespace engine::packages {

inline constexpr std::string_view ContentAssetPrefix = "assets/0 game content/resourcesab/";
inline constexpr std::string_view ApplicationAssetPrefix = "assets/1 marivane/resources/";
inline constexpr std::array AssetPrefixes{ContentAssetPrefix, ApplicationAssetPrefix};

}  // namespace engine::packages
