#pragma once
// QuestRewardItem: one reward icon of a quest or inbox row: the item kind's picture from the
// active runner's icon table and "x" + quantity (nothing for a wardrobe item).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/save/GameItem.h"

class QuestRewardItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Label> quantity;
    engine::Ref<engine::ui::Image> closetIcon;  // always hidden
    std::string refData;                        // carried

    void Setup(const GameItem& item);

    static void Describe(engine::ComponentType<QuestRewardItem>& type);
};
