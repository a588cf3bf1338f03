#pragma once
// StoreIcon: one entry of an icon list that a screen template sets: the picture shown for
// an item type (gems, tickets, a wardrobe kind...).
//   {"type": "gems", "sprite": {"resource": "Icons/Gem"}}
#include <memory>

#include "engine/templates/Describe.h"
#include "engine/ui/Picture.h"
#include "game/core/save/GameItem.h"

struct StoreIcon {
    GameItemType type = GameItemType::none;
    std::shared_ptr<engine::ui::Picture> sprite;

    static void Describe(engine::Fields<StoreIcon>& fields);
};
