/*
 * Forwards a component's requests to its owner or to the engine's shared state: routines and
 * delayed calls go to the scheduler with the component as their key, and changes of the enabled
 * flag go to Lifecycle, which decides on hooks. Name and Rect need an owner, which AddComponent
 * sets.
 */
#include "engine/core/Component.h"

#include "engine/core/internal/Lifecycle.h"
#include "engine/internal/EngineState.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

Component::~Component() {
    // Components of prototypes keep index -1 and have no place in the world to give up.
    if (liveIndex_ >= 0) detail::State().world.Unregister(*this);
}

const std::string& Component::Name() const {
    return owner_->Name();
}

RectTransform& Component::Rect() const {
    return owner_->Rect();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    detail::Lifecycle::Refresh(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    return detail::State().routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    detail::State().routines.Stop(*this, id);
}

void Component::StopAllRoutines() {
    detail::State().routines.StopAll(*this);
}

InvokeId Component::Invoke(std::function<void()> action, float seconds) {
    return detail::State().routines.Invoke(*this, std::move(action), seconds);
}

void Component::CancelInvoke(InvokeId id) {
    // The scheduler takes 0 as "all of this component's", as the overload below uses it, so
    // cancelling an id of "none" must stop here.
    if (id != 0) detail::State().routines.CancelInvoke(*this, id);
}

void Component::CancelInvoke() {
    detail::State().routines.CancelInvoke(*this, 0);
}

bool Component::IsInvoking() const {
    return detail::State().routines.IsInvoking(*this);
}

bool Component::CallMethod(std::string_view name, const MethodArgument& argument) {
    if (!IsAlive()) return false;
    // typeid of the dereferenced object gives the most derived type, so the lookup uses the real
    // class and not Component.
    const ComponentTypeInfo* type = ComponentRegistry::Find(typeid(*this));
    if (!type) return false;
    const auto it = type->methods.find(std::string(name));
    if (it == type->methods.end()) return false;
    it->second(*this, argument);
    return true;
}

}  // namespace engine
