#pragma once
// ItemPrefab: one economy item as a picture and a quantity (the reward overlay's items,
// the daily prizes). The template holds one picture object per item kind; Setup shows the
// kind's pictures only (none for a kind without one) and the quantity.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"
#include "game/core/save/GameItem.h"

class ItemPrefab : public engine::Component {
public:
    struct ItemImage {
        GameItemType type = GameItemType::none;
        engine::Ref<engine::GameObject> image;

        static void Describe(engine::Fields<ItemImage>& fields);
    };

    // Template fields.
    engine::Ref<engine::ui::Label> quantityTx;
    std::vector<ItemImage> itemsImages;

    void Setup(GameItemType itemType, int quantity);

    static void Describe(engine::ComponentType<ItemPrefab>& type);
};
