#pragma once
// GameObject: a named node of the scene tree. A parent owns its ordered children
// (sibling order is drawing order) and its components; back links are plain
// pointers, and anything kept across frames is a Ref<T>. Objects in the world run;
// objects of a loaded template are prototypes that never run (IsTemplate()).
//
// Component lifecycle, the one order the engine keeps:
//   Awake      once, synchronously inside AddComponent / Instantiate / scene load, as
//              soon as the object is active in the hierarchy; a copied tree exists
//              whole before its first Awake. For an object inactive in its template,
//              Awake waits until the object is first activated. Awake runs for
//              disabled components too.
//   OnEnable   right after Awake and every time the component becomes active and
//              enabled again. Per object, each component gets Awake then OnEnable
//              before the next component; parents come before their children.
//   Start      once, before the component's first FixedUpdate/Update, in the next
//              frame's start pass, only while active and enabled.
//   Per frame: services step -> Start pass -> FixedUpdate (0..n fixed steps) ->
//              Start pass -> Update -> routines and Invoke -> tweens -> animation
//              step (clip players, animators, particles) -> LateUpdate -> render
//              step -> end-of-frame routines -> destroyed objects freed -> pending
//              scene load.
//   OnDisable  when the component stops being active and enabled (object or a parent
//              switched off, component disabled, or destroyed). Switching the object
//              off also ends the routines of its components.
//   OnDestroy  when destroyed, after OnDisable, only if Awake ran.
//   Teardown of a destroyed tree: OnDisable on the whole subtree first, parents
//              before children (as when it is switched off); then OnDestroy,
//              children before their parent (as ownership unwinds). Per object, its
//              components in their order. A scene change tears every leaving root
//              down this way, and again for roots the hooks make, until none is left.
//   OnApplicationPause(paused)  on every active component when the app goes to the
//              background or comes back, parents before children; a hook that
//              moves the children being walked is a fault (VERIFY).
// Destroy marks the object (and its subtree and components) dead at once: finds,
// GetComponent and Refs no longer see it, its routines and Invokes end, OnDisable
// and OnDestroy run; the memory is freed at the end of the frame, so code that is
// still running on it may finish. A part of a template's prototype (never its root)
// runs no hook and is freed at once, since its template may go before the frame ends.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Template;
namespace detail {
struct Cloner;
// Lets copies of objects keep components that were only ever added from code.
void EnsureFactory(std::type_index type, std::unique_ptr<Component> (*create)());
}  // namespace detail

class GameObject final : public Object {
public:
    // A new active object in the world, at the root or as the last child of `parent`.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    GameObject& Root();
    // Moves the object under `parent` (nullptr: to the root of the world) as its
    // last child. Refused for prototypes, dead objects and cycles.
    void SetParent(GameObject* parent);

    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path of names ("Panel/Button"), inactive ones included; "" is this.
    GameObject* FindChild(std::string_view path) const;
    std::string Path() const;  // names from the root, for messages

    bool IsTemplate() const { return !inWorld_; }
    bool IsPersistent() const;  // survives scene loads (DontDestroyOnLoad on its root)

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    template <class T>
    T* AddComponent() {
        static const bool known =
            (detail::EnsureFactory(typeid(T), [] { return std::unique_ptr<Component>(new T()); }), true);
        (void)known;
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetOrAddComponent() {
        if (T* c = GetComponent<T>()) return c;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants, depth first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;  // this object, then its ancestors
    // Every component, destroyed ones included until the end of the frame (check IsAlive).
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    // Calls the method on every live component of this object that has it; the count.
    int SendMessage(std::string_view method, const MethodArgument& argument = {});

    // An active object in the world by name, or by path from a root ("Canvas/Panel").
    static GameObject* Find(std::string_view nameOrPath);

private:
    friend struct detail::Lifecycle;
    friend class detail::World;
    friend struct detail::Cloner;
    friend class Template;
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& visit) const;

    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inWorld_ = false;
    bool persistent_ = false;  // meaningful on roots
};

// A copy of `original` and its subtree (components with their registered fields;
// references inside the copied tree point at the copies), named original + "(Clone)",
// added under `parent` or at the root, with the original's rectangle and active flag.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
template <class T>
T* Instantiate(const T& originalComponent, GameObject* parent = nullptr);

void Destroy(Object* object);                // a GameObject or a Component; nullptr is fine
void DontDestroyOnLoad(GameObject* object);  // marks the object's root

// Components of a type anywhere in the world (persistent objects included).
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
std::span<const std::unique_ptr<GameObject>> RootObjects();

namespace detail {
// Instantiates the component's object and answers the copy of the component.
Component* InstantiateWith(const Component& originalComponent, GameObject* parent);
}  // namespace detail

// ---- template definitions ----

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class F>
bool GameObject::VisitDepthFirst(bool includeInactive, F&& visit) const {
    if (!IsAlive()) return false;
    // Prototypes never become active in the hierarchy; their own flags stand in.
    if (!includeInactive && !(inWorld_ ? activeInHierarchy_ : activeSelf_)) return false;
    if (visit(*this)) return true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->VisitDepthFirst(includeInactive, visit)) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive,
                    [&](const GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitDepthFirst(includeInactive, [&](const GameObject& o) {
        for (T* t : o.GetComponents<T>()) found.push_back(t);
        return false;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Instantiate(const T& originalComponent, GameObject* parent) {
    return dynamic_cast<T*>(detail::InstantiateWith(originalComponent, parent));
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (const auto& root : RootObjects()) {
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    }
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (const auto& root : RootObjects()) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace engine
