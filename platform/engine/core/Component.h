#pragma once
// Component: behaviour attached to a GameObject, which owns it. The hooks below
// are called by the engine in the order written down in GameObject.h; override
// the ones you need. Keep constructors free of side effects: templates build their
// components once, without running any hook.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/routines/Routine.h"

namespace engine {

class GameObject;
namespace detail {
struct Lifecycle;
class World;
class Scheduler;
}  // namespace detail

using RoutineId = std::uint64_t;  // 0 = none
using InvokeId = std::uint64_t;   // 0 = none

// The argument of a method called by name (animation events, template-bound buttons):
// the method receives the member that matches its parameter type.
struct MethodArgument {
    std::string text;
    int integer = 0;
    float number = 0;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& Owner() const { return *owner_; }
    const std::string& Name() const;  // the owner's name
    RectTransform& Rect() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return running_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines run on this component and end silently, without their continuation,
    // when its object is switched off or it is destroyed. Starting one on a component
    // whose object is inactive does nothing and answers 0.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `action` after `seconds` of scaled time (the next frame at the earliest).
    // Survives the object being switched off; dropped when this component dies.
    InvokeId Invoke(std::function<void()> action, float seconds);
    void CancelInvoke(InvokeId id);
    void CancelInvoke();  // all of this component's
    bool IsInvoking() const;

    // Calls a method registered with this component's type; false when it has none
    // of that name.
    bool CallMethod(std::string_view name, const MethodArgument& argument = {});

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend struct detail::Lifecycle;
    friend class detail::World;
    friend class detail::Scheduler;

    GameObject* owner_ = nullptr;
    int liveIndex_ = -1;  // place in the world's update list; -1 when not in the world
    int routineCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;  // OnEnable delivered and not yet OnDisable
    bool started_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"
