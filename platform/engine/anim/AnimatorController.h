#pragma once
// AnimatorController: the state machine an Animator runs, loaded from a
// ".controller.json" resource.
//
//   {
//     "parameters": [{"name": "close", "type": "Bool"},              // default false
//                    {"name": "open", "type": "Trigger"},
//                    {"name": "level", "type": "Int", "default": 2},
//                    {"name": "mix", "type": "Float", "default": 0.5}],
//     "defaultState": "Shown",                                       // default: the first state
//     "states": [{"name": "Shown", "clip": "Core/LoaderIn"},
//                {"name": "Closing", "clip": "Core/LoaderOut", "speed": 2},
//                {"name": "Gone"}],                                   // no clip: holds the pose
//     "transitions": [
//       {"from": "Shown", "to": "Closing", "conditions": [{"parameter": "close", "mode": "If"}]},
//       {"from": "Closing", "to": "Gone", "exitTime": 1},
//       {"to": "Shown", "conditions": [{"parameter": "open", "mode": "If"}]}   // from any state
//     ]
//   }
//
// Condition modes: "If" and "IfNot" for Bool ("If" also for Trigger), "Greater" and
// "Less" with a "value" for Int and Float, "Equals" and "NotEqual" with a "value" for
// Int. A transition is taken when all its conditions hold and, with an "exitTime", once
// the state has played that fraction of its clip (1 = its end; loops count on: 2 = two
// passes). A transition needs conditions, an exit time, or both. Transitions without
// "from" (any state) are tried first, and never re-enter the current state; then the
// current state's, in file order. Taking a transition switches at once (no blending)
// and uses up the triggers among its conditions. Clips are resource paths. A
// controller that is not valid (unknown names, a missing clip) is refused whole with
// an error log line naming the place.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Resources.h"

namespace engine {

enum class AnimatorParameterType {
    Bool,
    Int,
    Float,
    Trigger,  // keep last: the names table checks its size
};

enum class AnimatorConditionMode {
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual,  // keep last: the names table checks its size
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    double defaultValue = 0;  // bools and triggers as 0 or 1
};

struct AnimatorCondition {
    std::size_t parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    double value = 0;
};

struct AnimatorTransition {
    std::optional<std::size_t> from;  // none: from any state
    std::size_t to = 0;
    std::optional<float> exitTime;  // fraction of the state's clip
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: the state holds whatever pose there is
    float speed = 1;
};

class AnimatorController {
public:
    // None, with an error log line, when the text is not a valid controller.
    static std::unique_ptr<AnimatorController> Parse(std::string_view json, std::string name);

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }  // at least one
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    std::size_t DefaultState() const { return defaultState_; }

    std::optional<std::size_t> FindState(std::string_view name) const;
    std::optional<std::size_t> FindParameter(std::string_view name) const;

private:
    friend class ControllerReader;
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::size_t defaultState_ = 0;
};

template <>
struct ResourceType<AnimatorController> {
    static constexpr ResourceKind kind = ResourceKind::AnimatorController;
    static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file);
    static std::shared_ptr<AnimatorController> FromBytes(std::string bytes,
                                                         const AssetOrigin& origin);  // asset packages
};

}  // namespace engine
