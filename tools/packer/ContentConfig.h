#pragma once
// The content source's description, "content.json" at the top of the first source
// folder: the content version, the boot file's carried members and every package
// in the order the boot file lists them.
//   {"version": "b17", "tag": "release", "privacy": ["https://..."],
//    "packages": [{"name": "game/library", "folder": "library",
//                  "prefix": "assets/0 game content/resourcesab/", "dependencies": []}]}
// "folder" is below each source folder; "prefix" is one of the asset-name prefixes the
// game's lookup registers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

struct PackageSpec {
    std::string name;
    std::string folder;
    std::string prefix;
    std::vector<std::string> dependencies;
};

struct ContentConfig {
    std::string version;
    std::string tag;
    std::vector<std::string> privacy;
    std::vector<PackageSpec> packages;
};

// Nothing, with the reason in `error`, when the text is not a valid description.
std::optional<ContentConfig> ParseContentConfig(std::string_view json, std::string& error);

}  // namespace packer
