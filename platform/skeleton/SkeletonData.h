#pragma once
// SkeletonData: one rig as its file describes it (FORMAT.md): bones with their setup pose,
// slots in draw order, skins, the attachments they place and the animations. Shared and
// never changed once read; Skeleton is one posed instance of it.
//   engine::Result<skeleton::SkeletonData> rig = skeleton::SkeletonData::Parse(text);
//   const skeleton::Skin* party = rig.value().FindSkinInsensitive("PartyWear").value();
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "skeleton/Animation.h"
#include "skeleton/Skin.h"

namespace skeleton {

struct BoneData {
    std::string name;
    int parent = -1;  // -1: the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::optional<std::string> attachment;  // the setup attachment name; none: nothing
    engine::Color color;
};

class SkeletonData {
public:
    // Skins point into the attachments: moving keeps them, a copy would not.
    SkeletonData() = default;
    SkeletonData(SkeletonData&&) = default;
    SkeletonData& operator=(SkeletonData&&) = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    std::vector<std::string> atlasNames;  // the first names the rig's pages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::deque<Skin> skins;                    // stable addresses; "default" among them
    std::deque<RegionAttachment> attachments;  // owned here, placed by the skins
    std::vector<Animation> animations;

    const Skin* DefaultSkin() const { return defaultSkin_; }
    const Skin* FindSkin(std::string_view name) const;
    // The first skin whose name equals `name` ignoring ASCII case; an empty name is refused
    // with "skinName cannot be null.".
    engine::Result<const Skin*> FindSkinInsensitive(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    int FindBone(std::string_view name) const;  // -1 when missing
    int FindSlot(std::string_view name) const;

    // The rig in the text, or why it is not one.
    static engine::Result<SkeletonData> Parse(std::string_view text);

private:
    friend class SkeletonReader;
    const Skin* defaultSkin_ = nullptr;
};

}  // namespace skeleton
