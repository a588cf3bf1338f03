#pragma once
// Animator: runs an AnimatorController (AnimatorController.h) on its object. It is in
// one state at a time and plays that state's clip on the objects below it; parameters
// set from code choose the transitions. Each animation step (Engine.h: after Update and
// the routines, before LateUpdate) it first takes at most one transition whose
// conditions hold, then moves the state's clip by the scaled frame time times its own
// speed times the state's speed, writes the pose and sends the clip's events (see
// Animation.h). A disabled or switched-off animator neither moves nor writes; each time
// it is enabled again it starts over: default state from its start, every parameter
// at its default, triggers cleared. Its speed is kept.
//
//   auto* animator = overlay->GetComponent<engine::Animator>();
//   if (animator && animator->IsActiveAndEnabled()) {
//       animator->SetSpeed(1);
//       animator->SetBool("close", true);
//   }
//
// Asking for a parameter it does not have, or of another type, changes nothing and
// answers the type's empty value, with a debug-build log line.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/internal/Playhead.h"
#include "engine/anim/internal/StepSubscription.h"
#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

namespace engine {

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;  // template field "controller"; changing it starts over

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);  // stays set until a transition uses it
    void ResetTrigger(std::string_view name);

    // Switches to the state now, from the start of its clip; false when there is none of
    // that name. Asked before the animator first runs or while it is switched off (from
    // the Awake of a component before it, say), the state is where it starts next time.
    bool Play(std::string_view state);
    std::string_view CurrentState() const;  // "" without a controller
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    // How much of the current state's clip has played: 1 at its end, above 1 after loops.
    // A state without a clip (or with an empty one) counts as played at once.
    float NormalizedTime() const;

    static void Describe(ComponentType<Animator>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartOver();
    void Step();
    void Enter(std::size_t state);
    bool TakeTransition();
    bool Holds(const AnimatorTransition& transition) const;
    // The place of a parameter's value, when it has one of that name and type.
    std::optional<std::size_t> Slot(std::string_view name, AnimatorParameterType type) const;

    std::shared_ptr<AnimatorController> running_;  // the controller the state below belongs to
    std::string startState_;                       // asked for before it ran; "" = the default
    std::vector<double> values_;
    std::size_t state_ = 0;
    anim::detail::Playhead playhead_;
    std::uint64_t entries_ = 0;  // counts state entries, so that events know when theirs is over
    float speed_ = 1;
    std::vector<const ClipEvent*> crossed_;
    anim::detail::StepSubscription step_;
};

}  // namespace engine
