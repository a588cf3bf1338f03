#pragma once
// Skeleton: one posed instance of a rig. Each bone has a local pose and, after
// UpdateWorldTransform, its map from bone units to rig units; each slot its current
// attachment name and colour. What a slot shows is its name looked up in the skin set here,
// else in the rig's default skin, else nothing. The clock only counts (rigs read no time).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Affine.h"
#include "engine/math/Color.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    engine::Affine world{};
};

struct Slot {
    std::optional<std::string> attachment;
    engine::Color color;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }

    // The skin the slots look their names up in first; none: the default skin only.
    void SetSkin(std::shared_ptr<const Skin> skin);
    // One of the rig's own skins, by exact name; false when it has none of that name.
    bool SetSkin(std::string_view name);
    const Skin* GetSkin() const { return skin_.get(); }
    const RegionAttachment* AttachmentOf(int slot) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    float time = 0;  // seconds
    void Update(float deltaSeconds) { time += deltaSeconds; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Skin> skin_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace skeleton
