/*
 * Folds the canvas groups from the root down to an object into one GroupState of alpha,
 * interactable and blocksTaps.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {
const ComponentRegistration<CanvasGroup> registration("CanvasGroup");
}

void CanvasGroup::Describe(ComponentType<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksTaps", &CanvasGroup::blocksTaps)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState GroupState::With(const CanvasGroup& group) const {
    // Drops all that was gathered above: a group of alpha 1 under one of 0.2 ends at 1.
    if (group.ignoreParentGroups) return {group.alpha, group.interactable, group.blocksTaps};
    return {alpha * group.alpha, interactable && group.interactable, blocksTaps && group.blocksTaps};
}

GroupState GroupState::Of(const GameObject& object) {
    std::vector<const CanvasGroup*> groups;  // nearest first
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->IsActiveAndEnabled()) groups.push_back(g);
        }
    }
    GroupState state;
    // Outermost first, so a group that ignores its parents discards only what lies above it;
    // alphas 0.5 and 0.5 give 0.25.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = state.With(**it);
    return state;
}

}  // namespace engine::ui
