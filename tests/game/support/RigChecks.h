#pragma once
// What an avatar's rig plays and draws: the animation on a track, and whether the look
// draws any attachment of one of the rig's skins.
//   EXPECT_EQ(gametest::Playing(anna, 2), "Expresiones/happy_EX");
//   EXPECT_TRUE(gametest::Shows(*anna.skeletonAnimation, "daywear"));
#include <string>
#include <string_view>

#include "game/avatars/AvatarCabaner.h"
#include "skeleton/SkeletonAnimation.h"

namespace gametest {

// "" when the track is empty.
inline std::string Playing(const AvatarCabaner& avatar, int track) {
    const skeleton::AnimationState* state = avatar.skeletonAnimation->GetAnimationState();
    const skeleton::TrackEntry* entry = state ? state->GetCurrent(track) : nullptr;
    return entry && entry->animation ? entry->animation->name : "";
}

inline bool Shows(const skeleton::SkeletonAnimation& rig, std::string_view skinName) {
    const skeleton::Skeleton* skeleton = rig.GetSkeleton();
    const skeleton::Skin* skin = skeleton ? skeleton->Data().FindSkin(skinName) : nullptr;
    if (!skin) return false;
    for (int slot = 0; slot < static_cast<int>(skeleton->Slots().size()); ++slot) {
        const auto& name = skeleton->Slots()[slot].attachment;
        const skeleton::RegionAttachment* shown = skeleton->AttachmentOf(slot);
        if (name && shown && skin->Find(slot, *name) == shown) return true;
    }
    return false;
}

}  // namespace gametest
