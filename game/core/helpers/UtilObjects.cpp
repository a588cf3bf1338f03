// Layout copies and the clearing of child objects.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/helpers/Util.h"

namespace Core {
namespace {

// Shared by both public forms. The kept pointers are only compared with direct children, never
// dereferenced: a null one spares nothing, and a kept object deeper in the tree does not spare the
// child that holds it.
void DeleteChildrenExcept(engine::GameObject* parent, const engine::GameObject* kept1,
                          const engine::GameObject* kept2) {
    if (!parent) return;
    // Taken first, so that the walk never depends on how destruction treats the list.
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->Child(i));
    for (engine::GameObject* child : children) {
        if (child != kept1 && child != kept2) engine::Destroy(child);
    }
}

}  // namespace

// Values are copied as they stand, with no conversion between parents, so the destination also
// keeps its own place in the hierarchy.
void Util::CopyRectTransform(engine::RectTransform& destination, const engine::RectTransform& source) {
    destination.anchorMin = source.anchorMin;
    destination.anchorMax = source.anchorMax;
    destination.anchoredPosition = source.anchoredPosition;
    destination.localRotation = source.localRotation;
    destination.localScale = source.localScale;
    destination.sizeDelta = source.sizeDelta;
}

// The null second slot matches no child, because a null kept pointer only ever fails the
// comparison.
void Util::DeleteChilds(engine::GameObject* parent, const engine::GameObject* kept) {
    DeleteChildrenExcept(parent, kept, nullptr);
}

void Util::DeleteChilds(engine::GameObject* parent, const engine::GameObject* kept1,
                        const engine::GameObject* kept2) {
    DeleteChildrenExcept(parent, kept1, kept2);
}

}  // namespace Core
