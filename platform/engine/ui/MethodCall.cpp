/*
 * Carries out the calls bound to a widget's event, one after the other. The InvokeAll overloads
 * that take a value put it into a copy of the written argument, and Invoke then resolves the
 * target and calls the method by name. A call that finds nothing leaves a debug message and the
 * rest still run.
 */
#include "engine/ui/MethodCall.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {

bool CallOnComponent(GameObject& target, const std::string& type, const std::string& method,
                     const MethodArgument& argument) {
    // Collected as Refs first and resolved again before each call, because a called method may
    // destroy components or change the list being walked.
    std::vector<Ref<Component>> named;
    for (const auto& c : target.Components()) {
        if (!c->IsAlive()) continue;
        if (ComponentRegistry::IsNamed(*c, type)) named.emplace_back(c.get());
    }
    bool called = false;
    for (const auto& c : named) {
        // CallMethod stands left of the ||, so an earlier success does not skip the later
        // components.
        if (Component* component = c.Get()) called = component->CallMethod(method, argument) || called;
    }
    return called;
}

template <class Fill>
void InvokeEach(const std::vector<MethodCall>& calls, Fill&& fill) {
    for (const MethodCall& call : calls) {
        MethodArgument argument = call.Written();
        fill(argument);
        call.Invoke(argument);
    }
}

}  // namespace

void MethodCall::Describe(Fields<MethodCall>& fields) {
    fields.Field("target", &MethodCall::target)
        .Field("component", &MethodCall::component)
        .Field("method", &MethodCall::method)
        .Field("text", &MethodCall::text)
        .Field("integer", &MethodCall::integer)
        .Field("number", &MethodCall::number);
}

bool MethodCall::Invoke(const MethodArgument& argument) const {
    GameObject* object = target.Get();
    if (!object) {
        log::Debug("a bound call to " + method + " has no target");
        return false;
    }
    const bool called = component.empty() ? object->SendMessage(method, argument) > 0
                                          : CallOnComponent(*object, component, method, argument);
    if (!called)
        log::Debug(object->Path() + " has no " + (component.empty() ? "" : component + ".") + method);
    return called;
}

void InvokeAll(const std::vector<MethodCall>& calls) {
    InvokeEach(calls, [](MethodArgument&) {});
}

void InvokeAll(const std::vector<MethodCall>& calls, bool value) {
    // The int argument picks the int overload; passing the bool on would call this one again.
    InvokeAll(calls, value ? 1 : 0);
}

void InvokeAll(const std::vector<MethodCall>& calls, int value) {
    InvokeEach(calls, [&](MethodArgument& a) {
        a.integer = value;
        a.number = static_cast<float>(value);
    });
}

void InvokeAll(const std::vector<MethodCall>& calls, float value) {
    InvokeEach(calls, [&](MethodArgument& a) {
        a.number = value;
        // Clamping keeps the rounded value within int: 5e9 gives 1000000000, 2.5 gives 3, and NaN
        // or infinity gives 0, while number keeps the value as it came.
        a.integer = std::isfinite(value) ? static_cast<int>(std::lround(std::clamp(value, -1e9f, 1e9f))) : 0;
    });
}

void InvokeAll(const std::vector<MethodCall>& calls, const std::string& value) {
    InvokeEach(calls, [&](MethodArgument& a) { a.text = value; });
}

}  // namespace engine::ui
