#pragma once
// RectMask: everything below the object is clipped to its rectangle, and only the part
// inside it takes taps (a scroll view's viewport).
#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

namespace engine::ui {

class RectMask : public Component {
public:
    static void Describe(ComponentType<RectMask>& type);
};

}  // namespace engine::ui
