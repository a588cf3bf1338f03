#pragma once
// InGameItemData: one cell of the in-story shop's carousel; a tap on it selects it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Image;
}

class InGameItemData : public engine::Component {
public:
    int index = 0;
    engine::Ref<engine::ui::Image> image;  // the item's picture

    static void Describe(engine::ComponentType<InGameItemData>& type);
};
