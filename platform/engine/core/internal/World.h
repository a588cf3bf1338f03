#pragma once
// Internal: the objects of the world. Owns the roots, keeps the flat update list
// of components in creation order (holes where components died, closed at the end
// of the frame), the components waiting for Start, and the objects waiting to be
// freed.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::detail {

class World {
public:
    ~World();

    std::vector<std::unique_ptr<GameObject>> roots;

    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);

    void Register(Component& component);    // joins the update list
    void Unregister(Component& component);  // leaves a hole
    void QueueStart(Component& component);
    void Free(Object& object);  // a dead object: at the end of the frame in the world, else at once

    static void MarkPersistent(GameObject& root) { root.persistent_ = true; }

    void RunStarts();
    template <class F>
    void ForEachRunning(F&& call);  // started, active and enabled components; by index, so the list may grow

    void FreeDestroyed();
    // Destroys the roots and frees them, with those their hooks make on the way.
    void DestroyRoots(bool keepPersistent);
    void Compact();
    void Clear();  // destroys everything, at shutdown

private:
    void TakeOut(Object& object);  // frees a dead object through its owner

    std::vector<Component*> live_;
    std::vector<ObjectHandle> pendingStart_;
    std::vector<Object*> destroyed_;
};

template <class F>
void World::ForEachRunning(F&& call) {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->running_ && c->started_) call(*c);
    }
}

}  // namespace engine::detail
