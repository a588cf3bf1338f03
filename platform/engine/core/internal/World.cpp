#include "engine/core/internal/World.h"

#include <algorithm>

#include "engine/core/internal/Lifecycle.h"
#include "engine/log/Verify.h"

namespace engine::detail {
namespace {

template <class T>
void EraseOwned(std::vector<std::unique_ptr<T>>& owners, const T* target) {
    auto it = std::find_if(owners.begin(), owners.end(), [&](const auto& p) { return p.get() == target; });
    if (it != owners.end()) owners.erase(it);
}

}  // namespace

World::~World() {
    // Freed without hooks (the engine's state is going away): keep the component
    // destructors from reaching back into this list.
    for (Component* c : live_) {
        if (c) c->liveIndex_ = -1;
    }
    live_.clear();
}

GameObject& World::AddRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    roots.push_back(std::move(object));
    return *roots.back();
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject& object) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(*it);
    roots.erase(it);
    return taken;
}

void World::Register(Component& c) {
    if (c.liveIndex_ >= 0 || !c.IsAlive()) return;
    c.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&c);
}

void World::Unregister(Component& c) {
    if (c.liveIndex_ < 0) return;
    live_[static_cast<std::size_t>(c.liveIndex_)] = nullptr;
    c.liveIndex_ = -1;
}

void World::QueueStart(Component& c) {
    pendingStart_.push_back(c.Handle());
}

void World::Free(Object& object) {
    const auto* g = dynamic_cast<GameObject*>(&object);
    const bool inWorld = g ? g->inWorld_ : static_cast<Component&>(object).owner_->inWorld_;
    // Code may still run on a dead object of the world until the frame ends; a part of a
    // prototype never runs, and its template may be released before then.
    if (inWorld) {
        destroyed_.push_back(&object);
    } else {
        TakeOut(object);
    }
}

void World::TakeOut(Object& object) {
    if (auto* g = dynamic_cast<GameObject*>(&object)) {
        if (g->parent_) {
            EraseOwned(g->parent_->children_, g);
        } else {
            VERIFY(g->inWorld_);  // a template's root belongs to its template
            EraseOwned(roots, g);
        }
    } else {
        auto* c = static_cast<Component*>(&object);
        EraseOwned(c->owner_->components_, c);
    }
}

void World::RunStarts() {
    // By index: a Start may instantiate objects whose components start in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        auto* c = static_cast<Component*>(Resolve(pendingStart_[i]));
        if (!c || c->started_ || !c->running_) continue;  // disabled again: re-queued by its next OnEnable
        c->started_ = true;
        Lifecycle::Start(*c);
    }
    pendingStart_.clear();
}

void World::FreeDestroyed() {
    while (!destroyed_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyed_);
        // Only the topmost dead ones: the rest go with them. Decided before anything
        // is freed, so every pointer read here is still valid.
        std::vector<Object*> top;
        for (Object* x : batch) {
            if (auto* g = dynamic_cast<GameObject*>(x)) {
                if (!g->parent_ || g->parent_->IsAlive()) top.push_back(g);
            } else if (static_cast<Component*>(x)->owner_->IsAlive()) {
                top.push_back(x);
            }
        }
        for (Object* x : top) TakeOut(*x);
    }
}

void World::Compact() {
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = static_cast<int>(i);
}

void World::DestroyRoots(bool keepPersistent) {
    // OnDisable and OnDestroy hooks may make new roots (lazy singletons): sweep until
    // none that should go is left. Hooks that always make another never settle.
    constexpr int kMaxRounds = 16;
    for (int round = 0;; ++round) {
        FreeDestroyed();  // the last round's, and whatever died before
        std::vector<GameObject*> leaving;
        for (auto& r : roots) {
            if (r->IsAlive() && !(keepPersistent && r->persistent_)) leaving.push_back(r.get());
        }
        if (leaving.empty()) return;
        if (round == kMaxRounds) {
            VERIFY_NOT_REACHED();
            return;
        }
        for (GameObject* r : leaving) Lifecycle::Kill(*r);
    }
}

void World::Clear() {
    DestroyRoots(/*keepPersistent=*/false);
    roots.clear();
    pendingStart_.clear();
    Compact();
}

}  // namespace engine::detail
