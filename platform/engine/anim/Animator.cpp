/*
 * Runs a state machine described by a controller, with one clip per state at most. Setters write
 * parameter values, and each animation step takes at most one transition whose conditions hold,
 * moves the current clip, writes its pose and sends the events passed. The values lie in the same
 * order as the running controller's parameters, so both are replaced together in StartOver. That
 * happens on each enabling and when a step finds that another controller has been assigned.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/internal/ClipPose.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

const ComponentRegistration<Animator> registration("Animator");

}  // namespace

void Animator::Describe(ComponentType<Animator>& type) {
    type.Field("controller", &Animator::controller);
}

void Animator::OnEnable() {
    StartOver();
    step_.Start([self = Ref<Animator>(this)] {
        if (self) self->Step();
    });
}

void Animator::OnDisable() {
    step_.Stop();
}

// Parameters go back to their defaults, so values set before an enabling are lost. A start state
// that Play left behind is used once and then cleared; without one, or if the controller does not
// have it, the default state is entered.
void Animator::StartOver() {
    running_ = controller;
    values_.clear();
    if (!running_) return;
    for (const auto& p : running_->Parameters()) values_.push_back(p.defaultValue);
    const auto asked = startState_.empty() ? std::nullopt : running_->FindState(startState_);
    startState_.clear();
    Enter(asked.value_or(running_->DefaultState()));
}

// Entering the current state again also restarts its clip. The entry counter changes each time,
// which ends the sending of events that belong to the earlier entry.
void Animator::Enter(std::size_t state) {
    state_ = state;
    playhead_ = {};
    ++entries_;
}

// Turns a name into an index into the values. A wrong type counts as missing, so SetBool on a
// trigger changes nothing, and the getters then return false or 0.
std::optional<std::size_t> Animator::Slot(std::string_view name, AnimatorParameterType type) const {
    const auto index = running_ ? running_->FindParameter(name) : std::nullopt;
    if (!index || running_->Parameters()[*index].type != type) {
        log::Debug("animator on " + Owner().Path() + " has no parameter " + std::string(name) +
                   " of that type");
        return std::nullopt;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const auto slot = Slot(name, AnimatorParameterType::Bool)) values_[*slot] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const auto slot = Slot(name, AnimatorParameterType::Bool);
    return slot && values_[*slot] != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const auto slot = Slot(name, AnimatorParameterType::Int)) values_[*slot] = value;
}
int Animator::GetInteger(std::string_view name) const {
    const auto slot = Slot(name, AnimatorParameterType::Int);
    return slot ? static_cast<int>(values_[*slot]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const auto slot = Slot(name, AnimatorParameterType::Float)) values_[*slot] = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto slot = Slot(name, AnimatorParameterType::Float);
    return slot ? static_cast<float>(values_[*slot]) : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (const auto slot = Slot(name, AnimatorParameterType::Trigger)) values_[*slot] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const auto slot = Slot(name, AnimatorParameterType::Trigger)) values_[*slot] = 0;
}

bool Animator::Play(std::string_view state) {
    // While disabled, or right after a new controller was assigned, the running copy is not the
    // one to ask. The name is then checked against the assigned controller and kept for StartOver,
    // which the next enabling or step calls.
    const bool ready = IsActiveAndEnabled() && running_ == controller;
    const auto& asked = ready ? running_ : controller;
    if (!asked || !asked->FindState(state)) {
        log::Debug("animator on " + Owner().Path() + " has no state " + std::string(state));
        return false;
    }
    if (!ready) {
        startState_ = state;
        return true;
    }
    Enter(*asked->FindState(state));
    return true;
}

std::string_view Animator::CurrentState() const {
    return running_ ? std::string_view(running_->States()[state_].name) : std::string_view();
}

// The time is not wrapped: a looping 2 second clip at time 5 gives 2.5. A state without a clip, or
// with one of no length, counts as finished, so an exit time of 1 or less lets it go at once.
float Animator::NormalizedTime() const {
    if (!running_) return 0;
    const auto& clip = running_->States()[state_].clip;
    if (!clip || clip->Length() <= 0) return 1;
    return static_cast<float>(playhead_.time / clip->Length());
}

// The exit time and all conditions must hold together; a transition with neither holds at once.
// With an exit time of 0.9, a 2 second clip has to reach 1.8 seconds.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const double v = values_[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.value;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.value;
                break;
            case AnimatorConditionMode::Equals:
                // The limit is rounded to a whole number before comparing, so 2.6 matches a value
                // of 3.
                holds = v == std::round(c.value);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != std::round(c.value);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TakeTransition() {
    const auto& transitions = running_->Transitions();
    const AnimatorTransition* taken = nullptr;
    // Transitions without a source state come first and apply from any state. They skip the
    // current state as a target, since a condition that stays true would otherwise restart it on
    // every step.
    for (const auto& t : transitions) {
        if (!t.from && t.to != state_ && Holds(t)) {
            taken = &t;
            break;
        }
    }
    // Here a state may lead back to itself. The first match in the controller's order wins, and an
    // empty source does not equal a state index.
    for (std::size_t i = 0; !taken && i < transitions.size(); ++i) {
        if (transitions[i].from == state_ && Holds(transitions[i])) taken = &transitions[i];
    }
    if (!taken) return false;
    // Only the triggers of the taken transition are used up. Others stay set until a transition
    // uses them, ResetTrigger clears them or the animator starts over.
    for (const auto& c : taken->conditions) {
        if (running_->Parameters()[c.parameter].type == AnimatorParameterType::Trigger)
            values_[c.parameter] = 0;
    }
    Enter(taken->to);
    return true;
}

void Animator::Step() {
    if (running_ != controller) StartOver();
    if (!running_) return;
    // The transition is chosen before the clip moves, so the new state is already moved and shown
    // in this step, and an exit time reached by this move counts from the next step.
    TakeTransition();
    const AnimatorState& state = running_->States()[state_];
    // A state without a clip writes nothing, so the objects keep the values they have.
    if (!state.clip) return;
    // The state keeps its clip alive even if the controller is swapped by an event.
    const std::shared_ptr<AnimationClip> clip = state.clip;
    crossed_.clear();
    playhead_.Move(*clip, static_cast<double>(Time::DeltaTime()) * speed_ * state.speed, crossed_);
    anim::detail::ApplyPose(*clip, playhead_.PoseTime(*clip), Owner());
    if (crossed_.empty()) return;
    // Saved after the transition, so it stands for the state whose events are sent. An event that
    // calls Play on this animator raises the counter, and the remaining events are dropped.
    const std::uint64_t entry = entries_;
    anim::detail::SendEvents(Owner(), crossed_, [this, self = Ref<Animator>(this), entry] {
        return self && IsActiveAndEnabled() && entries_ == entry;
    });
}

}  // namespace engine
