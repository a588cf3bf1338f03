#pragma once
// AnimationState: the tracks that play a rig's animations on a skeleton (mixing, blend modes
// and queueing: FORMAT.md). Update advances time; Apply poses the skeleton, track 0 first.
// A TrackEntry stays valid while its track plays it (until it is replaced or cleared).
//   auto entry = state.SetAnimation(1, "Expresiones/happy_EX", true);
//   if (entry && entry.value()) entry.value()->mixDuration = 0.25f;
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

class Skeleton;

enum class MixBlend {
    Replace,  // mixes in over the pose below
    First,    // mixes in from the setup pose
};

struct TrackEntry {
    const Animation* animation = nullptr;  // none: an empty entry, mixing the track out
    bool loop = false;
    float trackTime = 0;  // seconds played, times the time scale
    float timeScale = 1;
    float mixDuration = 0;
    float mixTime = 0;
    float delay = 0;  // a queued entry: seconds after the one before it starts
    MixBlend blend = MixBlend::Replace;
    std::unique_ptr<TrackEntry> mixingFrom;
    std::unique_ptr<TrackEntry> next;

    float AnimationTime() const;  // where in the animation it is
    float Alpha() const;          // how far it has mixed in
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    // The new entry, or a failure naming the missing animation (the track is left as it was).
    engine::Result<TrackEntry*> SetAnimation(int track, std::string_view name, bool loop);
    // Queued after the track's last entry, starting `delay` seconds after that one starts;
    // on an empty track it starts after `delay` from now.
    engine::Result<TrackEntry*> AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Mixes the track out to the pose below over mixDuration; 0 ends it at once.
    void SetEmptyAnimation(int track, float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;

    void Update(float deltaSeconds);
    void Apply(Skeleton& skeleton) const;

private:
    TrackEntry* Start(int track, std::unique_ptr<TrackEntry> entry);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
};

}  // namespace skeleton
