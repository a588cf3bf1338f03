/*
 * Holds the pose of one rig instance and resolves what its slots show. The constructor sizes the
 * bones and slots from the shared data, so an index means the same bone or slot in both. Pose
 * changes touch local values only; the world maps stay stale until UpdateWorldTransform runs, also
 * after a reset to the setup pose.
 */
#include "skeleton/Skeleton.h"

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    skin_ = std::move(skin);
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* found = data_->FindSkin(name);
    // A failed lookup leaves the current skin in place.
    if (!found) return false;
    // Shares the rig's ownership: the skin lives as long as its data.
    skin_ = std::shared_ptr<const Skin>(data_, found);
    return true;
}

// The index is not range-checked. The skin set here wins, and a name it lacks falls through to the
// default skin, so a partial skin need only hold what differs.
const RegionAttachment* Skeleton::AttachmentOf(int slot) const {
    const auto& name = slots_[slot].attachment;
    if (!name) return nullptr;
    if (skin_) {
        if (const RegionAttachment* found = skin_->Find(slot, *name)) return found;
    }
    const Skin* fallback = data_->DefaultSkin();
    return fallback ? fallback->Find(slot, *name) : nullptr;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& setup = data_->bones[i];
        bones_[i].x = setup.x;
        bones_[i].y = setup.y;
        bones_[i].rotation = setup.rotation;
        bones_[i].scaleX = setup.scaleX;
        bones_[i].scaleY = setup.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = data_->slots[i].attachment;
        slots_[i].color = data_->slots[i].color;
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children, so one pass in order suffices.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        const engine::Affine local = engine::Affine::Translation({bone.x, bone.y}) *
                                     engine::Affine::Rotation(bone.rotation) *
                                     engine::Affine::Scale(bone.scaleX, bone.scaleY);
        const int parent = data_->bones[i].parent;
        // With an unrotated root at x 10 and scaleX 2, a child at local x 5 lands at 10 + 2 * 5 =
        // 20 rig units.
        bone.world = parent >= 0 ? bones_[parent].world * local : local;
    }
}

}  // namespace skeleton
