#pragma once
// Animation: keyed timelines over a rig's bones and slots (FORMAT.md). Apply poses a
// skeleton at a time, weighed in by alpha over what the skeleton shows.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace skeleton {

class Skeleton;

struct FloatKey {
    float time = 0;
    float x = 0, y = 0;  // an angle keeps only x
    bool stepped = false;
};

struct ColorKey {
    float time = 0;
    engine::Color color;
    bool stepped = false;
};

struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // none: the slot shows nothing
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    Kind kind = Kind::Rotate;
    int bone = 0;
    std::vector<FloatKey> keys;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

class Animation {
public:
    std::string name;
    float duration = 0;  // the time of its last key
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;

    // Poses `skeleton` at `time` (seconds into the animation): each keyed value moves from
    // what the skeleton shows towards the animation's by alpha; attachments switch whenever
    // alpha is above 0.
    void Apply(Skeleton& skeleton, float time, float alpha) const;
    // Puts every bone and slot value it keys back to the setup pose.
    void ResetKeyedToSetup(Skeleton& skeleton) const;
};

}  // namespace skeleton
