#pragma once
// Atlas: the pages a rig's pictures are cut from and the named regions on them. It loads no
// picture: a page names its picture file (from the atlas file's folder) and the material
// that draws it; whoever draws decides when the picture is loaded. Format: FORMAT.md.
//   engine::Result<skeleton::Atlas> atlas = skeleton::Atlas::Parse(text, "Anna_Atlas");
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"

namespace skeleton {

struct AtlasPage {
    std::string name;
    std::string file;      // picture path from the atlas file's folder, with its extension
    std::string material;  // the material that draws the page
    int width = 0, height = 0;
};

struct AtlasRegion {
    std::string name;
    int page = 0;  // index into pages
    int x = 0, y = 0, width = 0, height = 0;
};

class Atlas {
public:
    std::string name;
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    const AtlasRegion* FindRegion(std::string_view regionName) const;

    // The atlas in the text, or why it is not one.
    static engine::Result<Atlas> Parse(std::string_view text, std::string name);

private:
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace skeleton
