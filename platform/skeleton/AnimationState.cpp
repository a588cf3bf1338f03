/*
 * Runs a chain of entries per track: the current entry owns the one it is mixing from and the one
 * queued after it. Start puts a new entry in place, Update advances the clocks, retires finished
 * mixes and promotes queued entries, and Apply reads those clocks to pose the skeleton without
 * changing them. Tracks are applied in index order, so higher ones lay over lower ones.
 */
#include "skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "skeleton/Skeleton.h"

namespace skeleton {

float TrackEntry::AnimationTime() const {
    if (!animation || trackTime <= 0) return 0;
    if (animation->duration <= 0) return 0;
    // With a duration of 1, a track time of 2.5 gives 0.5 when looping and holds at 1 otherwise.
    return loop ? std::fmod(trackTime, animation->duration) : std::min(trackTime, animation->duration);
}

float TrackEntry::Alpha() const {
    return mixDuration > 0 ? std::clamp(mixTime / mixDuration, 0.0f, 1.0f) : 1;
}

engine::Result<TrackEntry*> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) return engine::Failure("no animation " + std::string(name));
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    // mixDuration is still 0 here; a caller who wants a mix sets it on the returned entry before
    // the next Update, which otherwise drops the entry being mixed out.
    return Start(track, std::move(entry));
}

engine::Result<TrackEntry*> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         float delay) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) return engine::Failure("no animation " + std::string(name));
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    entry->delay = delay;
    TrackEntry* last = GetCurrent(track);
    if (!last) {
        // Nothing before it: it waits out its delay on the track itself.
        entry->trackTime = -delay;
        return Start(track, std::move(entry));
    }
    while (last->next) last = last->next.get();
    last->next = std::move(entry);
    return last->next.get();
}

void AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (mixDuration <= 0) {
        ClearTrack(track);
        return;
    }
    auto entry = std::make_unique<TrackEntry>();
    entry->mixDuration = mixDuration;
    Start(track, std::move(entry));
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[track].reset();
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track].get();
}

TrackEntry* AnimationState::Start(int track, std::unique_ptr<TrackEntry> entry) {
    if (track < 0) track = 0;
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    if (auto& current = tracks_[track]) {
        // One level of mixing: what the old entry was mixing from is dropped.
        current->mixingFrom.reset();
        current->next.reset();
        // An empty entry has no pose to mix from, so it is dropped when the assignment below
        // replaces it.
        if (current->animation) entry->mixingFrom = std::move(current);
    }
    tracks_[track] = std::move(entry);
    return tracks_[track].get();
}

void AnimationState::Update(float deltaSeconds) {
    for (auto& slot : tracks_) {
        if (!slot) continue;
        TrackEntry& entry = *slot;
        entry.trackTime += deltaSeconds * entry.timeScale;
        // A negative track time is a delay still running, so mixing waits until it has passed.
        if (entry.trackTime > 0) entry.mixTime += deltaSeconds * entry.timeScale;
        if (TrackEntry* from = entry.mixingFrom.get()) {
            from->trackTime += deltaSeconds * from->timeScale;
            if (entry.mixTime >= entry.mixDuration) entry.mixingFrom.reset();
        }
        if (entry.next && entry.trackTime >= entry.next->delay) {
            // The queued entry must leave its owner before the slot is moved into it. The old
            // entry stays alive under its new owner, but is no longer the track's current one.
            std::unique_ptr<TrackEntry> next = std::move(entry.next);
            next->trackTime = 0;
            next->mixTime = 0;
            entry.mixingFrom.reset();
            next->mixingFrom = std::move(slot);
            slot = std::move(next);
            continue;
        }
        // An empty entry ends with its mix, after which GetCurrent returns null for the track.
        if (!entry.animation && !entry.mixingFrom) slot.reset();
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const auto& slot : tracks_) {
        if (!slot || slot->trackTime < 0) continue;
        const TrackEntry& entry = *slot;
        const TrackEntry* from = entry.mixingFrom.get();
        if (entry.blend == MixBlend::First) {
            if (from && from->animation) from->animation->ResetKeyedToSetup(skeleton);
            if (entry.animation) entry.animation->ResetKeyedToSetup(skeleton);
        }
        const float alpha = entry.Alpha();
        // Under a new animation the old one is posed in full and covered by alpha. Under an empty
        // entry it fades instead: mixTime 0.1 of 0.4 gives alpha 0.25, so the old one is applied
        // at 0.75.
        if (from && from->animation)
            from->animation->Apply(skeleton, from->AnimationTime(), entry.animation ? 1 : 1 - alpha);
        if (entry.animation) entry.animation->Apply(skeleton, entry.AnimationTime(), alpha);
    }
}

}  // namespace skeleton
