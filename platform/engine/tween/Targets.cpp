#include "engine/tween/Targets.h"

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

}  // namespace engine
