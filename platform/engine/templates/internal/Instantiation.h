#pragma once
// Internal: copies of object trees beyond the public Instantiate.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::detail {

// Copies every child of `container` as a root of the world (a scene's objects keep
// their names); references between the copies are remapped across all of them.
std::vector<GameObject*> InstantiateChildrenAsRoots(const GameObject& container);

}  // namespace engine::detail
