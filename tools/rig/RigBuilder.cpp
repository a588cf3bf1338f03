/*
 * Records bones, slots and drawn parts, then turns them into page pictures and two JSON files.
 * Bone, Slot and Place only store what they are given; nothing is drawn until Write, which packs
 * each page, runs the stored draw functions and works out the offsets between bones and
 * attachments. Regions are shared by name, so many placements can point at one picture. Write
 * looks names up with at(), which throws, so a bone's parent has to be recorded before it and a
 * placed slot has to be declared.
 */
#include "RigBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace rig {
namespace {

// A region, border included, has to be no wider than 2044 pixels to fit between the page margins.
constexpr int kPageWidth = 2048;
constexpr int kBorder = 2;  // clear pixels round each region, so sampling never bleeds

bool WriteText(const std::filesystem::path& file, const Json& json) {
    // An ofstream does not create missing folders. Binary mode keeps the line ends the same on
    // every platform.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << json.dump(1) << "\n";
    return static_cast<bool>(out);
}

float Rounded(float value) {
    return std::round(value * 100) / 100;
}

}  // namespace

RigBuilder::RigBuilder(std::string key, art::Vec origin, float scale)
    : key_(std::move(key)), origin_(origin), scale_(scale) {}

// The position is absolute, in figure units; Write makes it relative to the parent. An empty
// parent marks a root.
void RigBuilder::Bone(const std::string& name, const std::string& parent, art::Vec at) {
    bones_.push_back({name, parent, at});
}

void RigBuilder::Slot(const std::string& name, const std::string& bone, const std::string& setupAttachment) {
    Json slot{{"name", name}, {"bone", bone}};
    if (!setupAttachment.empty()) slot["attachment"] = setupAttachment;
    slots_.push_back(std::move(slot));
    slotBone_[name] = bone;
}

void RigBuilder::Place(const std::string& skin, const std::string& slot, const std::string& attachment,
                       const std::string& region, const std::string& page, art::Box box,
                       const std::function<void(art::Canvas&)>& draw) {
    // The first call for a region name fixes its page, box and drawing; later calls with that name
    // only add a placement.
    if (!regions_.contains(region)) {
        Region r{page, box, draw};
        // Rounding up keeps a last part pixel: 231 units at scale 0.5 are 115.5 pixels, so 116,
        // and 120 with both borders.
        r.width = static_cast<int>(std::ceil((box.x1 - box.x0) * scale_)) + 2 * kBorder;
        r.height = static_cast<int>(std::ceil((box.y1 - box.y0) * scale_)) + 2 * kBorder;
        regions_.emplace(region, std::move(r));
        regionOrder_.push_back(region);
        if (std::find(pageOrder_.begin(), pageOrder_.end(), page) == pageOrder_.end())
            pageOrder_.push_back(page);
    }
    auto it = std::find_if(skins_.begin(), skins_.end(), [&](const auto& s) { return s.first == skin; });
    if (it == skins_.end()) {
        skins_.push_back({skin, {}});
        // push_back may have moved the vector's storage, so the iterator is taken afresh.
        it = skins_.end() - 1;
    }
    it->second.push_back({slot, attachment, region});
}

bool RigBuilder::Write(const std::filesystem::path& folder) const {
    // Pack each page: tallest first, in shelves across a fixed width.
    struct Spot {
        int x = 0, y = 0;
    };
    std::map<std::string, Spot> spots;
    std::map<std::string, int> pageHeight;
    Json atlas{{"format", "atlas"}, {"version", 1}, {"pages", Json::array()}, {"regions", Json::array()}};
    for (const std::string& page : pageOrder_) {
        std::vector<std::string> names;
        for (const std::string& name : regionOrder_) {
            if (regions_.at(name).page == page) names.push_back(name);
        }
        // Equal heights keep the order of the Place calls, so the layout does not change between
        // runs. With the tallest first, the first region on a shelf sets its height.
        std::stable_sort(names.begin(), names.end(), [&](const auto& a, const auto& b) {
            return regions_.at(a).height > regions_.at(b).height;
        });
        // A clear margin round the page too, for renderers that sample a little past an edge.
        int x = kBorder, y = kBorder, shelf = 0;
        for (const std::string& name : names) {
            const Region& r = regions_.at(name);
            // At x = 1900 a region 200 wide would end at 2100, past 2046, so it starts a new
            // shelf.
            if (x + r.width > kPageWidth - kBorder) {
                x = kBorder;
                y += shelf;
                shelf = 0;
            }
            spots[name] = {x, y};
            x += r.width;
            shelf = std::max(shelf, r.height);
        }
        // Rounded up to a multiple of 16: y = 2 and a shelf of 100 need 104 pixels, which become
        // 112.
        const int height = (y + shelf + kBorder + 15) / 16 * 16;
        pageHeight[page] = height;
        atlas["pages"].push_back({{"name", page},
                                  {"file", "SP/" + page + ".png"},
                                  {"material", key_ + "_" + page},
                                  {"width", kPageWidth},
                                  {"height", height}});
        art::Canvas canvas(kPageWidth, height);
        for (const std::string& name : names) {
            const Region& r = regions_.at(name);
            // Each part has its own canvas, so strokes outside its box cannot reach a neighbour on
            // the page.
            art::Canvas part(r.width, r.height);
            part.SetView(scale_, kBorder - r.box.x0 * scale_, kBorder - r.box.y0 * scale_);
            r.draw(part);
            canvas.Paste(part, spots[name].x, spots[name].y);
        }
        if (!canvas.WritePng(folder / "SP" / (page + ".png"))) {
            std::fprintf(stderr, "marivane-rig: cannot write page %s of %s\n", page.c_str(), key_.c_str());
            return false;
        }
    }
    for (const std::string& name : regionOrder_) {
        const Region& r = regions_.at(name);
        atlas["regions"].push_back({{"name", name},
                                    {"page", r.page},
                                    {"x", spots[name].x},
                                    {"y", spots[name].y},
                                    {"width", r.width},
                                    {"height", r.height}});
    }

    std::map<std::string, art::Vec> boneAt;
    Json bones = Json::array();
    for (const BoneEntry& bone : bones_) {
        const art::Vec at = ToRig(bone.at);
        boneAt[bone.name] = at;
        Json entry{{"name", bone.name}};
        if (!bone.parent.empty()) {
            const art::Vec parent = boneAt.at(bone.parent);
            entry["parent"] = bone.parent;
            entry["x"] = Rounded(at.x - parent.x);
            entry["y"] = Rounded(at.y - parent.y);
        } else {
            entry["x"] = Rounded(at.x);
            entry["y"] = Rounded(at.y);
        }
        bones.push_back(std::move(entry));
    }
    Json skins = Json::array();
    for (const auto& [skin, placements] : skins_) {
        Json attachments = Json::object();
        for (const Placement& p : placements) {
            const Region& r = regions_.at(p.region);
            // The size comes from the rounded pixels, not the box, so the picture keeps its scale.
            // For a box 231 wide at scale 0.5, w is 120 / 0.5 = 240 and the border 4, which puts
            // the centre at x0 + 116, half a unit right of the box's middle.
            const float w = r.width / scale_, h = r.height / scale_;
            const float border = kBorder / scale_;
            const art::Vec centre = ToRig({r.box.x0 - border + w / 2, r.box.y0 - border + h / 2});
            const art::Vec bone = boneAt.at(slotBone_.at(p.slot));
            attachments[p.slot][p.attachment] = {{"region", p.region},
                                                 {"x", Rounded(centre.x - bone.x)},
                                                 {"y", Rounded(centre.y - bone.y)},
                                                 {"width", Rounded(w)},
                                                 {"height", Rounded(h)}};
        }
        skins.push_back({{"name", skin}, {"attachments", attachments}});
    }
    const Json skeleton{{"format", "skeleton"},     {"version", 1},    {"atlases", {key_ + "_Atlas"}},
                        {"bones", bones},           {"slots", slots_}, {"skins", skins},
                        {"animations", animations_}};
    // The skeleton file goes last, and only if the atlas was written.
    return WriteText(folder / (key_ + "_Atlas.atlas.json"), atlas) &&
           WriteText(folder / (key_ + ".skel.json"), skeleton);
}

}  // namespace rig
