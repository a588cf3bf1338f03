/*
 * Builds copies of object trees outside the world and then lets them join it, for one original or
 * for all live children of a container. Each call uses one Cloner: CopyTree fills its map and
 * component list, and CopyFields reads both, so every tree of the call has to be copied before any
 * field is. Attaching comes before EnterWorld because a copy's activity is worked out from its
 * parent's.
 */
#include <vector>

#include "engine/core/internal/Lifecycle.h"
#include "engine/internal/EngineState.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldContext.h"
#include "engine/templates/internal/Instantiation.h"

namespace engine {
namespace detail {

// Copies trees in three steps: the objects and components, then the registered
// fields (references into the copied trees remapped to the copies), then the
// copies join the world and get their hooks.
struct Cloner {
    CloneMap map;
    // Source and copy of each component made, kept so that CopyFields need not walk the trees
    // again.
    std::vector<std::pair<const Component*, Component*>> components;

    std::unique_ptr<GameObject> CopyTree(const GameObject& original) {
        auto copy = std::unique_ptr<GameObject>(new GameObject(original.name_));
        copy->activeSelf_ = original.activeSelf_;
        copy->rect_ = original.rect_;
        map.Add(original, *copy);
        for (const auto& c : original.components_) {
            // Destroyed components stay in the list until the end of the frame; copying one would
            // bring it back to life.
            if (!c->IsAlive()) continue;
            const Component& source = *c;
            const ComponentTypeInfo* type = ComponentRegistry::Find(typeid(source));
            // A component skipped here is in neither the map nor the list, so CopyFields never
            // meets it.
            if (!type || !type->create) {
                log::Warning("component of an unknown type left out of the copy of " + original.Path());
                continue;
            }
            Component* made = copy->AddComponent(type->create());
            made->SetEnabled(source.Enabled());
            map.Add(source, *made);
            components.emplace_back(&source, made);
        }
        for (const auto& child : original.children_) {
            if (!child->IsAlive()) continue;
            auto childCopy = CopyTree(*child);
            // Linked by hand: the copy is still outside the world, so there is no activity to
            // refresh and no hook to run.
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    }

    void CopyFields() const {
        for (const auto& [original, copy] : components) {
            // Used without a null check, since CopyTree lists only components whose type was
            // found.
            const ComponentTypeInfo* type = ComponentRegistry::Find(typeid(*original));
            for (const auto& field : type->fields) field.copy(*copy, *original, map);
        }
    }

    static GameObject* Attach(std::unique_ptr<GameObject> copy, GameObject* parent) {
        // Taken before the move, which leaves `copy` empty.
        GameObject& added = *copy;
        if (parent) {
            copy->parent_ = parent;
            parent->children_.push_back(std::move(copy));
        } else {
            State().world.AddRoot(std::move(copy));
        }
        return &added;
    }
};

namespace {

bool UsableParent(GameObject* parent) {
    if (!parent || (parent->IsAlive() && !parent->IsTemplate())) return true;
    log::Warning("Instantiate refused: the parent is destroyed or part of a template");
    return false;
}

GameObject* InstantiateOne(const GameObject& original, GameObject* parent, Cloner& cloner) {
    if (!original.IsAlive() || !UsableParent(parent)) return nullptr;
    auto copy = cloner.CopyTree(original);
    // Renamed before the hooks run, so Awake already sees "Popup(Clone)" for a "Popup"; objects
    // below the root keep their names.
    copy->SetName(original.Name() + "(Clone)");
    cloner.CopyFields();
    GameObject* added = Cloner::Attach(std::move(copy), parent);
    Lifecycle::EnterWorld(*added);
    return added;
}

}  // namespace

// Copies the component's whole owner with everything below it, then finds the matching component
// through the map.
Component* InstantiateWith(const Component& originalComponent, GameObject* parent) {
    Cloner cloner;
    if (!InstantiateOne(originalComponent.Owner(), parent, cloner)) return nullptr;
    return cloner.map.Map(const_cast<Component*>(&originalComponent));
}

// One Cloner serves all the children, so a field of one that refers to a sibling ends up at that
// sibling's copy. They also enter the world together, before the first Awake. The container itself
// is not copied, and the names stay unchanged.
std::vector<GameObject*> InstantiateChildrenAsRoots(const GameObject& container) {
    Cloner cloner;
    std::vector<std::unique_ptr<GameObject>> copies;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        if (container.Child(i)->IsAlive()) copies.push_back(cloner.CopyTree(*container.Child(i)));
    }
    cloner.CopyFields();
    std::vector<GameObject*> roots;
    for (auto& copy : copies) roots.push_back(Cloner::Attach(std::move(copy), nullptr));
    Lifecycle::EnterWorld(roots);
    return roots;
}

}  // namespace detail

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    detail::Cloner cloner;
    return detail::InstantiateOne(original, parent, cloner);
}

}  // namespace engine
