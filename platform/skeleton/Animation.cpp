/*
 * Turns keyed timelines into a pose. KeyAt finds the key in force, Between says how far time has
 * moved towards the next, and the value interpolated from the two is blended by alpha over what
 * the skeleton already holds. Because Apply starts from the current values, the order of calls on
 * one skeleton matters; ResetKeyedToSetup gives a blend the setup pose as its start.
 */
#include "skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "skeleton/Skeleton.h"

namespace skeleton {
namespace {

// The key in force at `time`: the last one at or before it (the first before any).
template <class Key>
std::size_t KeyAt(const std::vector<Key>& keys, float time) {
    // Keys must be sorted by time, and callers rule out an empty list first, since 0 is returned
    // even then. With keys at 0, 1 and 2, time 1 gives upper_bound index 2 and so key 1.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
}

// How far from key i to the next one `time` is, 0 for a held key.
template <class Key>
float Between(const std::vector<Key>& keys, std::size_t i, float time) {
    // A result above 0 therefore promises that key i + 1 exists, which the callers rely on. Keys
    // at 1 and 3 with time 1.5 give 0.25.
    if (i + 1 >= keys.size() || keys[i].stepped || time <= keys[i].time) return 0;
    const float span = keys[i + 1].time - keys[i].time;
    return span > 0 ? std::clamp((time - keys[i].time) / span, 0.0f, 1.0f) : 0;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Turning the short way round.
float LerpAngle(float from, float to, float t) {
    // From 350 to 10 the difference is -340, which becomes 20, so halfway is 360 rather than 180.
    // The result is not wrapped back into one turn.
    float difference = std::fmod(to - from, 360.0f);
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    return from + difference * t;
}

engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void ApplyBone(const BoneTimeline& timeline, Skeleton& skeleton, float time, float alpha) {
    if (timeline.keys.empty()) return;
    const std::size_t i = KeyAt(timeline.keys, time);
    const float t = Between(timeline.keys, i, time);
    const FloatKey& a = timeline.keys[i];
    const FloatKey& b = t > 0 ? timeline.keys[i + 1] : a;
    const float kx = Lerp(a.x, b.x, t), ky = Lerp(a.y, b.y, t);
    // Rotation and translation keys are offsets added to the setup value, scale keys are factors:
    // a setup scale of 2 keyed at 1.5 aims for 3, and alpha 0.5 moves a bone now at 2 to 2.5.
    const BoneData& setup = skeleton.Data().bones[timeline.bone];
    Bone& bone = skeleton.Bones()[timeline.bone];
    switch (timeline.kind) {
        case BoneTimeline::Kind::Rotate:
            bone.rotation = LerpAngle(bone.rotation, setup.rotation + kx, alpha);
            break;
        case BoneTimeline::Kind::Translate:
            bone.x = Lerp(bone.x, setup.x + kx, alpha);
            bone.y = Lerp(bone.y, setup.y + ky, alpha);
            break;
        case BoneTimeline::Kind::Scale:
            bone.scaleX = Lerp(bone.scaleX, setup.scaleX * kx, alpha);
            bone.scaleY = Lerp(bone.scaleY, setup.scaleY * ky, alpha);
            break;
    }
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    // Without this, alpha 0 would leave the blended values alone but still switch attachments.
    if (alpha <= 0) return;
    for (const BoneTimeline& timeline : bones) ApplyBone(timeline, skeleton, time, alpha);
    for (const SlotColorTimeline& timeline : colors) {
        if (timeline.keys.empty()) continue;
        const std::size_t i = KeyAt(timeline.keys, time);
        const float t = Between(timeline.keys, i, time);
        const engine::Color keyed =
            LerpColor(timeline.keys[i].color, t > 0 ? timeline.keys[i + 1].color : timeline.keys[i].color, t);
        engine::Color& color = skeleton.Slots()[timeline.slot].color;
        color = LerpColor(color, keyed, alpha);
    }
    for (const SlotAttachmentTimeline& timeline : attachments) {
        if (timeline.keys.empty()) continue;
        skeleton.Slots()[timeline.slot].attachment = timeline.keys[KeyAt(timeline.keys, time)].name;
    }
}

// Goes by timeline, not by bone: a bone with only a Rotate timeline keeps its current position and
// scale.
void Animation::ResetKeyedToSetup(Skeleton& skeleton) const {
    for (const BoneTimeline& timeline : bones) {
        const BoneData& setup = skeleton.Data().bones[timeline.bone];
        Bone& bone = skeleton.Bones()[timeline.bone];
        switch (timeline.kind) {
            case BoneTimeline::Kind::Rotate:
                bone.rotation = setup.rotation;
                break;
            case BoneTimeline::Kind::Translate:
                bone.x = setup.x;
                bone.y = setup.y;
                break;
            case BoneTimeline::Kind::Scale:
                bone.scaleX = setup.scaleX;
                bone.scaleY = setup.scaleY;
                break;
        }
    }
    for (const SlotColorTimeline& timeline : colors)
        skeleton.Slots()[timeline.slot].color = skeleton.Data().slots[timeline.slot].color;
    for (const SlotAttachmentTimeline& timeline : attachments)
        skeleton.Slots()[timeline.slot].attachment = skeleton.Data().slots[timeline.slot].attachment;
}

}  // namespace skeleton
