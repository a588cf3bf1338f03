#pragma once
// Animation: a clip player. It holds clips by name, each with its own state (time,
// speed, playing or not), and plays one at a time on the objects below it; playing one
// stops the others. Each animation step (Engine.h: after Update and the routines,
// before LateUpdate) the playing clip moves by the scaled frame time times its speed
// (negative plays it backwards), its pose is written and the events it passed are sent.
// A clip that does not loop stops when it reaches the end it runs towards, holding
// that end's pose, and Finished() is raised with its name. A time outside the clip
// holds the nearest end's pose, so setting the time to -0.5 before playing forwards
// waits half a second on the first pose. A disabled or switched-off player neither
// moves nor writes; its clips keep their place.
//
//   auto* player = popup.Owner().GetOrAddComponent<engine::Animation>();
//   player->playAutomatically = false;
//   player->AddClip(engine::Resources::Load<engine::AnimationClip>("Popups/PopupIn"), "Show");
//   player->State("Show")->speed = -1;
//   player->State("Show")->SetTime(player->State("Show")->Length());
//   player->Play("Show");
//   player->Sample();  // the first pose shows in this frame
//
// Animation events (here and in Animator) call a method registered by name
// (engine/templates/ComponentType.h) on every component of the playing object that
// has it, with the event's text, int or float as its argument. They are sent after the
// pose is written, in the order the clip passes them, moving forwards or backwards;
// events at the time a clip starts from are sent too. An event that stops the clip,
// plays another one, or switches the object off ends the events of that step.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/internal/Playhead.h"
#include "engine/anim/internal/StepSubscription.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"

namespace engine {

// One clip of a player. Reach it through Animation::State; do not keep it across frames.
class AnimationState {
public:
    float speed = 1;  // negative plays backwards

    const std::string& Name() const { return name_; }
    const AnimationClip& Clip() const { return *clip_; }
    float Length() const { return clip_->Length(); }
    float FrameRate() const { return clip_->FrameRate(); }
    bool IsPlaying() const { return playing_; }
    double Time() const { return playhead_.time; }  // unwrapped: a looping clip's keeps growing
    void SetTime(double seconds) { playhead_ = {seconds, true}; }

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    anim::detail::Playhead playhead_;
    bool playing_ = false;
    std::uint64_t plays_ = 0;  // counts starts and stops, so that events know when theirs is over
};

class Animation : public Component {
public:
    // Template fields. The default clip and the others are held under their own names.
    std::shared_ptr<AnimationClip> clip;  // "clip": the default, for Play() and playing automatically
    std::vector<std::shared_ptr<AnimationClip>> clips;  // "clips"
    bool playAutomatically =
        true;  // "playAutomatically": each enabling plays the default clip from its start

    // Holds `clip` under `name`; a clip already held under that name is replaced and stopped.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    AnimationState* State(std::string_view name);  // none when it holds no such clip

    // Plays the clip from where its state is, stopping the others; a clip resting on the
    // end it would run towards starts again from the other end. False when it holds no
    // such clip. Playing the clip that plays already changes nothing.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    void Stop();  // every clip; they keep their time
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Writes the playing clip's pose at its current time now, without moving it or
    // sending events.
    void Sample();

    Event<const std::string&>& Finished() { return finished_; }

    static void Describe(ComponentType<Animation>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HoldTemplateClips();
    AnimationState* Find(std::string_view name) const;
    AnimationState* Playing() const;
    void Step();

    std::vector<std::unique_ptr<AnimationState>> states_;
    bool heldTemplateClips_ = false;
    Event<const std::string&> finished_;
    std::vector<const ClipEvent*> crossed_;
    anim::detail::StepSubscription step_;
};

}  // namespace engine
