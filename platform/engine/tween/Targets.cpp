/*
 * Converts between a rectangle's anchoredPosition and its position in the parent's space, using an
 * offset function that is asked again on each read and write.
 */
#include "engine/tween/Targets.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

AnchorOffsetFunction& Installed() {
    static AnchorOffsetFunction function = nullptr;
    return function;
}

}  // namespace

void SetAnchorOffsetFunction(AnchorOffsetFunction function) {
    Installed() = function;
}

Vector2 AnchorOffset(const GameObject& object) {
    return Installed() ? Installed()(object) : Vector2{};
}

Vector2 LocalPosition(const GameObject& object) {
    const Vector2 offset = AnchorOffset(object);
    return {object.Rect().anchoredPosition.x + offset.x, object.Rect().anchoredPosition.y + offset.y};
}

void SetLocalPosition(GameObject& object, const Vector2& local) {
    // With an offset of (50, 0), local (80, 10) is stored as anchoredPosition (30, 10).
    const Vector2 offset = AnchorOffset(object);
    object.Rect().anchoredPosition = {local.x - offset.x, local.y - offset.y};
}

}  // namespace engine
