/*
 * Keeps the scene tree: each object sits in exactly one owning list, its parent's children or the
 * world's roots, and creating, moving and reordering shift that ownership between or within lists.
 * Structure changes come first and Lifecycle is called last, so hooks see the finished tree.
 * Destroyed objects can remain in the lists for a while, so searches test IsAlive. Prototypes
 * share the code but skip registration and hooks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/internal/Lifecycle.h"
#include "engine/internal/EngineState.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Cuts the first name off `path` and returns it: "Panel/Button" gives "Panel" and leaves "Button",
// and a last name leaves an empty path, which ends the callers' loops.
std::string_view NextSegment(std::string_view& path) {
    const auto slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return segment;
}

// Takes the first match in sibling order. Skipping dead children lets a live sibling of the same
// name be found before the dead one is freed.
GameObject* ChildNamed(const GameObject& parent, std::string_view name, bool activeOnly) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        GameObject* c = parent.Child(i);
        if (c->IsAlive() && c->Name() == name && (!activeOnly || c->ActiveInHierarchy())) return c;
    }
    return nullptr;
}

bool IsAncestorOrSelf(const GameObject& candidate, const GameObject* of) {
    for (const GameObject* o = of; o; o = o->Parent()) {
        if (o == &candidate) return true;
    }
    return false;
}

}  // namespace

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (parent && (!parent->IsAlive() || !parent->inWorld_)) {
        log::Warning("GameObject::Create: parent is destroyed or a template; created at the root");
        parent = nullptr;
    }
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& o = *object;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        detail::State().world.AddRoot(std::move(object));
    }
    detail::Lifecycle::EnterWorld(o);
    return &o;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A prototype only stores the flag, which VisitDepthFirst reads in place of the hierarchy
    // state.
    if (inWorld_) detail::Lifecycle::RefreshTree(*this);
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    // A move under itself or a descendant would cut the subtree off from the world in a ring that
    // owns itself, so it is refused before anything changes.
    if (!IsAlive() || !inWorld_ || (parent && (!parent->IsAlive() || !parent->inWorld_)) ||
        (parent && IsAncestorOrSelf(*this, parent))) {
        log::Warning("SetParent refused for " + Path() + ": destroyed, template or cycle");
        return;
    }
    // Holds the object while it is in neither list; erasing its slot without moving the pointer
    // out first would delete it.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = detail::State().world.TakeRoot(*this);
    }
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        detail::State().world.AddRoot(std::move(self));
    }
    // The new ancestors may be active where the old ones were not, or the reverse, so the whole
    // subtree is brought up to date.
    detail::Lifecycle::RefreshTree(*this);
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : detail::State().world.roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    // Also the answer when the object is not in the list, as for a template's root, so 0 alone
    // does not prove it is first.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : detail::State().world.roots;
    const int from = SiblingIndex();
    // Catches that ambiguous 0: without this test another object would be moved.
    if (siblings.empty() || siblings[static_cast<std::size_t>(from)].get() != this) return;
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The index counts places in the finished list: moving A to 2 in A B C D leaves B C D after
    // the erase, and inserting at 2 gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : detail::State().world.roots;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* o = this;
    while (o && !path.empty()) o = ChildNamed(*o, NextSegment(path), false);
    return const_cast<GameObject*>(o);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// Only the root's flag counts, so an object moved under another root takes on that root's
// persistence.
bool GameObject::IsPersistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (!IsAlive()) {
        log::Warning("AddComponent refused: " + name_ + " is destroyed");
        return nullptr;
    }
    Component& c = *component;
    // The owner is set before the refresh, because hooks run inside it and may use Owner, Name or
    // Rect.
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (inWorld_) {
        detail::State().world.Register(c);
        detail::Lifecycle::Refresh(c);
    }
    return &c;
}

int GameObject::SendMessage(std::string_view method, const MethodArgument& argument) {
    int called = 0;
    // Walks by index and rereads the size, since a called method may add components and reallocate
    // the vector. Those added are reached as well.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.IsAlive() && c.CallMethod(method, argument)) ++called;
    }
    return called;
}

// A slash selects path lookup, which starts at a root; a plain name is searched depth first
// through each root in turn. So "/Canvas" matches only a root, while "Canvas" matches at any
// depth. Both see active objects only.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const auto& roots = detail::State().world.roots;
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        const std::string_view first = NextSegment(nameOrPath);
        for (const auto& r : roots) {
            if (!r->IsAlive() || !r->activeInHierarchy_ || r->name_ != first) continue;
            GameObject* o = r.get();
            // Each root gets a fresh copy of the path, so when two roots share a name and the
            // first lacks the rest, the second is still tried.
            std::string_view rest = nameOrPath;
            while (o && !rest.empty()) o = ChildNamed(*o, NextSegment(rest), true);
            if (o) return o;
        }
        return nullptr;
    }
    for (const auto& r : roots) {
        GameObject* found = nullptr;
        // Returning true ends the walk, so the first match in drawing order wins.
        r->VisitDepthFirst(false, [&](const GameObject& o) {
            if (o.name_ != nameOrPath) return false;
            found = const_cast<GameObject*>(&o);
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

void Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (!g->Parent() && g->IsTemplate()) {
            log::Warning("Destroy refused for the root of a template: " + g->Name());
            return;
        }
        detail::Lifecycle::Kill(*g);
    } else {
        // Relies on an Object being either a GameObject or a Component; another subclass would
        // make this cast invalid.
        detail::Lifecycle::Kill(*static_cast<Component*>(object));
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive() || object->IsTemplate()) return;
    // Marks the root, where IsPersistent looks, so the object's whole tree is kept with it.
    detail::World::MarkPersistent(object->Root());
}

std::span<const std::unique_ptr<GameObject>> RootObjects() {
    return detail::State().world.roots;
}

}  // namespace engine
