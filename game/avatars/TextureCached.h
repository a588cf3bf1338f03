#pragma once
// TextureCached: one atlas page of a paged rig, by the material that draws it. The page's
// path is the texture folder, "/" and the page name the material's name gives (PageName);
// the first load puts the engine's black picture in for a missing page, a reload after a
// release does not (the material then has no texture). Pages are held through the shared
// page table, so two pagers of one folder never unload each other's pages.
//   TextureCached page("Anna_Body (Instance)", ".../Rigset/anna/SP", "Anna_");  // ".../SP/Body"
#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {
struct Picture;
}
namespace skeleton {
struct SkeletonDataAsset;
}

class TextureCached {
public:
    bool referenced = false;                           // used by the current draw update
    std::string textureName;                           // resource path of the page
    std::shared_ptr<engine::ui::Picture> textureData;  // none once released

    TextureCached(std::string_view materialName, std::string_view texturePath,
                  std::string_view atlasBaseName);
    ~TextureCached();
    TextureCached(const TextureCached&) = delete;
    TextureCached& operator=(const TextureCached&) = delete;

    // Loads a released page again by its path; referenced again either way.
    void Reuse();
    // Lets the page go; the record stays and keeps its path.
    void Release();

    // The first atlas's name of the rig, less a final "_Atlas" but its underscore
    // (Avatar_Atlas gives Avatar_); empty without a rig or atlas list.
    static std::string AtlasBaseName(const skeleton::SkeletonDataAsset* asset);
    // The page a material draws: Avatar_Material (Instance) with the base Avatar_ gives
    // Avatar; Avatar_Body (Instance) gives Body; X (Instance) gives X. An empty base skips
    // the base-name steps.
    static std::string PageName(std::string_view materialName, std::string_view atlasBaseName);
};
