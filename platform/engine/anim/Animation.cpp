/*
 * Plays one named clip at a time on an object and the objects below it. The clips set in the
 * template are turned into states on first use, and Play marks one state as playing. While the
 * component is enabled, each animation step moves that state's playhead, writes the pose, sends
 * the events passed and then reports the end. The states' play counters tie these parts together:
 * a start or stop made by an event handler changes the counter and ends the rest of the step.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/internal/ClipPose.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

const ComponentRegistration<Animation> registration("Animation");

}  // namespace

void Animation::Describe(ComponentType<Animation>& type) {
    type.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically);
}

// Runs once, on the first enabling, lookup or sample, so later changes to the template fields add
// no states. The first clip under a name wins, and a default clip that is also in the list is held
// once.
void Animation::HoldTemplateClips() {
    if (heldTemplateClips_) return;
    heldTemplateClips_ = true;
    // Clips added from code before this keep their names.
    for (const auto& c : clips) {
        if (c && !Find(c->Name())) AddClip(c, c->Name());
    }
    if (clip && !Find(clip->Name())) AddClip(clip, clip->Name());
}

void Animation::AddClip(std::shared_ptr<AnimationClip> added, std::string name) {
    if (!added) return;
    // A state is replaced in place, so that a step running on it never sees it freed.
    AnimationState* state = Find(name);
    if (!state) {
        states_.push_back(std::make_unique<AnimationState>());
        state = states_.back().get();
        state->name_ = std::move(name);
    }
    // The speed survives a replacement, while the playhead goes back to its initial state. The
    // counter changes so that a step in the middle of sending the old clip's events stops.
    state->clip_ = std::move(added);
    state->playhead_ = {};
    state->playing_ = false;
    ++state->plays_;
}

AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->name_ == name) return s.get();
    }
    return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
    HoldTemplateClips();
    return Find(name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = State(name);
    if (!state) {
        log::Debug("animation on " + Owner().Path() + " holds no clip " + std::string(name));
        return false;
    }
    // The others stop even when the wanted clip is already playing. This keeps at most one state
    // playing, which Playing relies on when it returns the first it finds.
    for (auto& s : states_) {
        if (s.get() != state && s->playing_) {
            s->playing_ = false;
            ++s->plays_;
        }
    }
    if (state->playing_) return true;
    const AnimationClip& c = *state->clip_;
    auto& head = state->playhead_;
    // Only a clip resting at or past its end is moved. A 2 second clip at time 2 restarts from 0
    // at speed 1, and one at time 0 starts from 2 at speed -1. A clip stopped halfway goes on from
    // there.
    if (!c.Loops() && state->speed >= 0 && head.time >= c.Length()) head.time = 0;
    if (!c.Loops() && state->speed < 0 && head.time <= 0) head.time = c.Length();
    head.fresh = true;  // events at the time it starts from count
    state->playing_ = true;
    ++state->plays_;
    return true;
}

bool Animation::Play() {
    if (!clip) {
        log::Debug("animation on " + Owner().Path() + " has no default clip");
        return false;
    }
    return Play(clip->Name());
}

void Animation::Stop() {
    for (auto& s : states_) {
        if (s->playing_) {
            s->playing_ = false;
            ++s->plays_;
        }
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name); s && s->playing_) {
        s->playing_ = false;
        ++s->plays_;
    }
}

AnimationState* Animation::Playing() const {
    for (const auto& s : states_) {
        if (s->playing_) return s.get();
    }
    return nullptr;
}

bool Animation::IsPlaying() const {
    return Playing() != nullptr;
}

bool Animation::IsPlaying(std::string_view name) const {
    // Clips not yet taken from the template fields cannot be playing.
    const AnimationState* s = Find(name);
    return s && s->playing_;
}

void Animation::Sample() {
    HoldTemplateClips();
    if (AnimationState* s = Playing())
        anim::detail::ApplyPose(*s->clip_, s->playhead_.PoseTime(*s->clip_), Owner());
}

void Animation::OnEnable() {
    HoldTemplateClips();
    // The weak reference turns the callback into a no-op once the component is gone.
    step_.Start([self = Ref<Animation>(this)] {
        if (self) self->Step();
    });
    if (playAutomatically && clip) {
        State(clip->Name())->SetTime(0);
        Play();
    }
}

void Animation::OnDisable() {
    // The playing flag stays set, so a clip that was running goes on from its place after the next
    // enabling, unless playing automatically rewinds it.
    step_.Stop();
}

void Animation::Step() {
    AnimationState* state = Playing();
    if (!state) return;
    // Held here: an event may replace the state's clip.
    const std::shared_ptr<AnimationClip> playing = state->clip_;
    crossed_.clear();
    const bool ended =
        state->playhead_.Move(*playing, static_cast<double>(Time::DeltaTime()) * state->speed, crossed_);
    // The counter is left alone here, unlike in Stop, so that the events of the last step and
    // Finished still go out after a natural end.
    if (ended) state->playing_ = false;
    const std::uint64_t plays = state->plays_;
    anim::detail::ApplyPose(*playing, state->playhead_.PoseTime(*playing), Owner());
    const Ref<Animation> self(this);
    // The reference is tested first, since a handler may have destroyed this component. If an
    // event at the end plays the same clip again, the counter moves on from the saved value and
    // Finished is not raised for the old run.
    const auto stillPlaying = [&] { return self && IsActiveAndEnabled() && state->plays_ == plays; };
    if (!crossed_.empty()) anim::detail::SendEvents(Owner(), crossed_, stillPlaying);
    if (ended && stillPlaying()) finished_.Raise(state->name_);
}

}  // namespace engine
