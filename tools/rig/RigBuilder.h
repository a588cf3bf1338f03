#pragma once
// RigBuilder: collects a rig's bones, slots, skins and animations and its pictures part by
// part, then packs the parts onto the named atlas pages and writes the rig file, the atlas
// file and the page pictures (platform/skeleton/FORMAT.md). Parts are drawn in figure units
// (y down) and placed by the box they are drawn in; a region drawn once may be placed by
// many attachments. The same calls always give the same bytes.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Raster.h"

namespace rig {

using Json = nlohmann::ordered_json;

class RigBuilder {
public:
    // key names the files (<key>.skel.json, <key>_Atlas.atlas.json) and the pages' materials
    // (<key>_<page>); origin is the figure point that becomes the rig's origin; scale is
    // picture pixels per figure unit.
    RigBuilder(std::string key, art::Vec origin, float scale);

    void Bone(const std::string& name, const std::string& parent, art::Vec at);
    void Slot(const std::string& name, const std::string& bone, const std::string& setupAttachment = "");
    // Draws the region (once per name) on the page and places it in the skin.
    void Place(const std::string& skin, const std::string& slot, const std::string& attachment,
               const std::string& region, const std::string& page, art::Box box,
               const std::function<void(art::Canvas&)>& draw);
    Json& Animations() { return animations_; }

    bool Write(const std::filesystem::path& folder) const;

private:
    struct Region {
        std::string page;
        art::Box box;
        std::function<void(art::Canvas&)> draw;
        int width = 0, height = 0;  // pixels, with a clear border
    };
    struct Placement {
        std::string slot, attachment, region;
    };
    struct BoneEntry {
        std::string name, parent;
        art::Vec at;
    };

    art::Vec ToRig(art::Vec p) const { return {p.x - origin_.x, origin_.y - p.y}; }

    std::string key_;
    art::Vec origin_;
    float scale_;
    std::vector<BoneEntry> bones_;
    std::map<std::string, std::string> slotBone_;
    Json slots_ = Json::array();
    std::vector<std::pair<std::string, std::vector<Placement>>> skins_;  // in order of first use
    std::map<std::string, Region> regions_;
    std::vector<std::string> regionOrder_;
    std::vector<std::string> pageOrder_;
    Json animations_ = Json::object();
};

}  // namespace rig
