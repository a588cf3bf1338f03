#include "engine/core/internal/Lifecycle.h"

#include <vector>

#include "engine/internal/EngineState.h"
#include "engine/log/Log.h"
#include "engine/log/Verify.h"

namespace engine::detail {
namespace {

void EndScheduledWork(Component& c) {
    auto& routines = State().routines;
    routines.StopAll(c);
    routines.CancelInvoke(c, 0);
}

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectSubtree(*object.Child(i), out);
}

// Each object's own components in their order, the object before or after its children.
void CollectLiveComponents(const GameObject& object, bool childrenFirst, std::vector<Component*>& out) {
    const auto own = [&] {
        for (const auto& c : object.Components()) {
            if (c->IsAlive()) out.push_back(c.get());
        }
    };
    if (!childrenFirst) own();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectLiveComponents(*object.Child(i), childrenFirst, out);
    }
    if (childrenFirst) own();
}

}  // namespace

void Lifecycle::Refresh(Component& c) {
    if (!c.IsAlive() || !c.owner_->inWorld_) return;
    GameObject& o = *c.owner_;
    if (!o.activeInHierarchy_) State().routines.StopAll(c);
    if (o.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    const bool wanted = c.IsAlive() && o.activeInHierarchy_ && c.enabled_ && c.awoken_;
    if (wanted && !c.running_) {
        c.running_ = true;
        if (!c.started_) State().world.QueueStart(c);
        c.OnEnable();
    } else if (!wanted && c.running_) {
        c.running_ = false;
        c.OnDisable();
    }
}

void Lifecycle::UpdateFlags(GameObject& o, std::vector<GameObject*>& changed) {
    const bool active =
        o.IsAlive() && o.inWorld_ && o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    if (active == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = active;
    changed.push_back(&o);
    for (std::size_t i = 0; i < o.children_.size(); ++i) UpdateFlags(*o.children_[i], changed);
}

void Lifecycle::RefreshTree(GameObject& root) {
    // Flags first for the whole subtree, so that the first hook already sees every
    // object's new activity; then the hooks, parents before children. Hooks may
    // change activity again: Refresh reads the flags as they are by then.
    std::vector<GameObject*> changed;
    UpdateFlags(root, changed);
    for (GameObject* o : changed) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) Refresh(*o->components_[i]);
    }
}

void Lifecycle::EnterWorld(std::span<GameObject* const> roots) {
    // First the whole tree joins with its activity flags set, so that finds made
    // by the first Awake already see every object; then the hooks, in tree order.
    std::vector<GameObject*> objects;
    for (GameObject* root : roots) CollectSubtree(*root, objects);
    for (GameObject* o : objects) {
        o->inWorld_ = true;
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
        for (auto& c : o->components_) State().world.Register(*c);
    }
    for (GameObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) Refresh(*o->components_[i]);
    }
}

void Lifecycle::Kill(Component& c) {
    if (!c.IsAlive()) return;
    EndScheduledWork(c);
    State().world.Unregister(c);
    c.ReleaseHandle();
    if (c.running_) {
        c.running_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    State().world.Free(c);
}

void Lifecycle::Kill(GameObject& object) {
    if (!object.IsAlive()) return;
    std::vector<GameObject*> objects;
    CollectSubtree(object, objects);
    std::vector<Component*> parentsFirst;
    std::vector<Component*> childrenFirst;
    CollectLiveComponents(object, false, parentsFirst);
    CollectLiveComponents(object, true, childrenFirst);
    // Everything is dead before the first hook runs, so hooks see a consistent tree.
    for (Component* c : parentsFirst) {
        EndScheduledWork(*c);
        State().world.Unregister(*c);
        c->ReleaseHandle();
    }
    for (GameObject* o : objects) {
        o->ReleaseHandle();
        o->activeInHierarchy_ = false;
    }
    for (Component* c : parentsFirst) {
        if (c->running_) {
            c->running_ = false;
            c->OnDisable();
        }
    }
    for (Component* c : childrenFirst) {
        if (c->awoken_) c->OnDestroy();
    }
    State().world.Free(object);
}

void Lifecycle::Pause(GameObject& o, bool paused) {
    if (!o.IsAlive() || !o.activeInHierarchy_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.IsAlive() && c.running_) c.OnApplicationPause(paused);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& child = *o.children_[i];
        Pause(child, paused);
        // Children moved by a hook would be skipped or paused twice.
        VERIFY(i < o.children_.size() && o.children_[i].get() == &child);
    }
}

}  // namespace engine::detail
