/*
 * Builds a state machine from JSON text, with transitions and conditions that point to states and
 * parameters by index. File and byte loading both end in Parse, which fills a new controller
 * through ControllerReader and hands it out only when the whole document has been read. Parameters
 * and states are stored before the transitions, whose names are looked up in them. A problem is
 * thrown with its place and ends as one log line and a null result.
 */
#include "engine/anim/AnimatorController.h"

#include <array>

#include "engine/anim/internal/JsonReading.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using anim::detail::Fail;
using anim::detail::Json;
using namespace std::string_view_literals;

// In the order of the enums.
constexpr std::array kTypeNames{"Bool"sv, "Int"sv, "Float"sv, "Trigger"sv};
// Trigger has the value 3, so four names are needed. Only the length is checked: reordering the
// names or the enum alone would compile and change what a file means.
static_assert(kTypeNames.size() == static_cast<std::size_t>(AnimatorParameterType::Trigger) + 1);
constexpr std::array kModeNames{"If"sv, "IfNot"sv, "Greater"sv, "Less"sv, "Equals"sv, "NotEqual"sv};
static_assert(kModeNames.size() == static_cast<std::size_t>(AnimatorConditionMode::NotEqual) + 1);

// The index of the matching name is cast to the enum value, so the table order matters: "Greater"
// stands at index 2 of kModeNames and gives Mode::Greater. Case counts.
template <class E, std::size_t N>
E Named(const std::array<std::string_view, N>& names, const std::string& name, const std::string& place) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    // Fail does not return, so no value is needed for a name that is not in the table.
    Fail(place, "unknown name \"" + name + "\"");
}

bool ModeSuits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using Mode = AnimatorConditionMode;
    using Type = AnimatorParameterType;
    switch (mode) {
        case Mode::If:
            return type == Type::Bool || type == Type::Trigger;
        case Mode::IfNot:
            return type == Type::Bool;
        case Mode::Greater:
        case Mode::Less:
            return type == Type::Int || type == Type::Float;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == Type::Int;
    }
    // Every listed mode returns above; this is reached only by a value outside the enum.
    return false;
}

}  // namespace

// Fills the controller in place through a reference, so the controller must outlive the reader.
// After a throw it is left half filled and must be dropped, as Parse does.
class ControllerReader {
public:
    explicit ControllerReader(AnimatorController& controller) : c_(controller) {}

    void Read(const Json& document) {
        const std::string& name = c_.name_;
        const Json& parameters = anim::detail::ObjectList(document, "parameters", name);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            ReadParameter(parameters[i], name + ", parameter " + std::to_string(i));
        }
        const Json& states = anim::detail::ObjectList(document, "states", name);
        // With at least one state, the initial default index 0 is valid even when the document
        // names no default state.
        if (states.empty()) Fail(name, "a controller needs at least one state");
        for (std::size_t i = 0; i < states.size(); ++i)
            ReadState(states[i], name + ", state " + std::to_string(i));
        if (const auto initial = anim::detail::OptionalString(document, "defaultState", name);
            !initial.empty()) {
            c_.defaultState_ = StateNamed(initial, name);
        }
        // By now every state is stored, so a transition may name states in any order of the file.
        const Json& transitions = anim::detail::ObjectList(document, "transitions", name);
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            ReadTransition(transitions[i], name + ", transition " + std::to_string(i));
        }
    }

private:
    void ReadParameter(const Json& j, const std::string& place) {
        AnimatorParameter p;
        p.name = anim::detail::RequiredString(j, "name", place);
        // Tested before the new entry is stored, so it cannot match itself. A second entry of the
        // same name could not be reached, since FindParameter stops at the first.
        if (c_.FindParameter(p.name)) Fail(place, "parameter \"" + p.name + "\" named twice");
        p.type =
            Named<AnimatorParameterType>(kTypeNames, anim::detail::RequiredString(j, "type", place), place);
        // Without a "default" the value stays 0, which is also an unset bool or trigger.
        if (const auto it = j.find("default"); it != j.end()) {
            switch (p.type) {
                case AnimatorParameterType::Bool:
                    p.defaultValue = anim::detail::OptionalBool(j, "default", false, place) ? 1 : 0;
                    break;
                case AnimatorParameterType::Int:
                    // The JSON library stores a number written as 2.0 as floating point, so it is
                    // refused here like 2.5; only 2 passes.
                    if (!it->is_number_integer() || !anim::detail::IsPlainNumber(*it)) {
                        Fail(place, "\"default\" must be a whole number");
                    }
                    p.defaultValue = it->get<double>();
                    break;
                case AnimatorParameterType::Float:
                    // The number passes through a float before it is widened, so 0.1 becomes the
                    // nearest float rather than the nearest double.
                    p.defaultValue = anim::detail::OptionalNumber(j, "default", 0, place);
                    break;
                case AnimatorParameterType::Trigger:
                    Fail(place, "a trigger has no default");
            }
        }
        c_.parameters_.push_back(std::move(p));
    }

    void ReadState(const Json& j, const std::string& place) {
        AnimatorState s;
        s.name = anim::detail::RequiredString(j, "name", place);
        // An empty "defaultState" counts as absent in Read, so a state with an empty name could
        // not be chosen there.
        if (s.name.empty()) Fail(place, "a state needs a name");
        if (c_.FindState(s.name)) Fail(place, "state \"" + s.name + "\" named twice");
        // An absent and an empty clip path both mean no clip. A given path is loaded right away,
        // so a missing clip is found while parsing and not when the state is entered.
        if (const auto clip = anim::detail::OptionalString(j, "clip", place); !clip.empty()) {
            s.clip = Resources::Load<AnimationClip>(clip);
            if (!s.clip) Fail(place, "clip not found: " + clip);
        }
        s.speed = anim::detail::OptionalNumber(j, "speed", 1, place);
        c_.states_.push_back(std::move(s));
    }

    void ReadTransition(const Json& j, const std::string& place) {
        AnimatorTransition t;
        // An empty "from" is not the same as none: it is looked up, and fails because no state has
        // an empty name.
        if (j.contains("from")) t.from = StateNamed(anim::detail::RequiredString(j, "from", place), place);
        t.to = StateNamed(anim::detail::RequiredString(j, "to", place), place);
        // The presence test keeps a missing exit time apart from an explicit 0, which is enough to
        // satisfy the check below.
        if (j.contains("exitTime")) {
            t.exitTime = anim::detail::OptionalNumber(j, "exitTime", 0, place);
            if (*t.exitTime < 0) Fail(place, "\"exitTime\" must not be negative");
        }
        const Json& conditions = anim::detail::ObjectList(j, "conditions", place);
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            t.conditions.push_back(ReadCondition(conditions[i], place + ", condition " + std::to_string(i)));
        }
        // With neither, nothing would hold the transition back and its state would be left at
        // once.
        if (t.conditions.empty() && !t.exitTime) Fail(place, "a transition needs conditions or an exit time");
        c_.transitions_.push_back(std::move(t));
    }

    AnimatorCondition ReadCondition(const Json& j, const std::string& place) {
        AnimatorCondition c;
        const auto parameter = anim::detail::RequiredString(j, "parameter", place);
        const auto index = c_.FindParameter(parameter);
        if (!index) Fail(place, "unknown parameter \"" + parameter + "\"");
        c.parameter = *index;
        c.mode =
            Named<AnimatorConditionMode>(kModeNames, anim::detail::RequiredString(j, "mode", place), place);
        // The type comes from the stored parameter, so this check has to follow the lookup of its
        // index.
        if (!ModeSuits(c.mode, c_.parameters_[c.parameter].type)) {
            Fail(place, "mode does not suit the type of \"" + parameter + "\"");
        }
        const bool compares = c.mode != AnimatorConditionMode::If && c.mode != AnimatorConditionMode::IfNot;
        // Refuses both mismatches: "Greater" without a "value" compares true with false, and "If"
        // with a "value" compares false with true.
        if (compares != j.contains("value"))
            Fail(place, compares ? "\"value\" is missing" : "\"value\" is not used");
        if (compares) c.value = anim::detail::OptionalNumber(j, "value", 0, place);
        return c;
    }

    // The index stays right because states are only appended while reading, never moved or
    // removed.
    std::size_t StateNamed(const std::string& name, const std::string& place) const {
        const auto index = c_.FindState(name);
        if (!index) Fail(place, "unknown state \"" + name + "\"");
        return *index;
    }

    AnimatorController& c_;
};

// Compares exactly and returns the first match. While reading, an empty result also tells
// ReadState that a name is still free.
std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return i;
    }
    return std::nullopt;
}

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view json, std::string name) {
    const auto document = anim::detail::ParseObject(json, "animator controller " + name);
    // ParseObject has already logged the reason.
    if (!document) return nullptr;
    auto controller = std::make_unique<AnimatorController>();
    // Moved only after the label above has used it, and set before reading because every error
    // place starts with name_.
    controller->name_ = std::move(name);
    try {
        ControllerReader(*controller).Read(*document);
    } catch (const std::exception& e) {
        // The exception text already carries the place, giving for example "animator controller
        // Popup, state 1: clip not found: Core/LoaderIn".
        log::Error("animator controller " + std::string(e.what()));
        return nullptr;
    }
    return controller;
}

std::shared_ptr<AnimatorController> ResourceType<AnimatorController>::Load(
    const std::filesystem::path& file) {
    std::string name;
    const auto text = anim::detail::ReadResourceFile(file, "animator controller", name);
    // An unreadable file was already logged by ReadResourceFile, which also sets the name:
    // "Loader" for "Loader.controller.json".
    return text ? AnimatorController::Parse(*text, std::move(name)) : nullptr;
}

std::shared_ptr<AnimatorController> ResourceType<AnimatorController>::FromBytes(std::string bytes,
                                                                                const AssetOrigin& origin) {
    return AnimatorController::Parse(bytes, origin.name);
}

}  // namespace engine
