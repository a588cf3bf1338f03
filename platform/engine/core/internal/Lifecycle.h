#pragma once
// Internal: delivers the lifecycle hooks (the order is written down in GameObject.h)
// and keeps the activity flags of objects and components consistent with them.
#include <span>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::detail {

struct Lifecycle {
    // Brings one component's hooks up to date with its object's activity.
    static void Refresh(Component& component);
    // Recomputes activity below `object` after SetActive/SetParent, delivering hooks.
    static void RefreshTree(GameObject& object);
    // A subtree built outside the world joins it: its components join the update list
    // and then receive Awake/OnEnable as the tree's activity says.
    static void EnterWorld(std::span<GameObject* const> roots);
    static void EnterWorld(GameObject& root) {
        GameObject* roots[] = {&root};
        EnterWorld(roots);
    }
    static void Kill(GameObject& object);
    static void Kill(Component& component);
    static void Pause(GameObject& object, bool paused);

    static void Start(Component& c) { c.Start(); }
    static void FixedUpdate(Component& c) { c.FixedUpdate(); }
    static void Update(Component& c) { c.Update(); }
    static void LateUpdate(Component& c) { c.LateUpdate(); }

private:
    static void UpdateFlags(GameObject& object, std::vector<GameObject*>& changed);
};

}  // namespace engine::detail
