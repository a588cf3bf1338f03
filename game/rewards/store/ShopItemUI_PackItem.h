#pragma once
// ShopItemUI_PackItem: one line of a pack's content (the special-offer popup, the seasonal
// gift): an icon and a quantity, "2h" or "45m" for unlimited tickets, else "x3".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/save/GameItem.h"

class Popup;

class ShopItemUI_PackItem : public engine::Component {
public:
    // Template fields.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Label> quantity;

    // Switches the line on and fills it; the special-offer popup gives its icon for the kind.
    void Setup(const GameItem& item, Popup* popup);

    static std::string QuantityText(const GameItem& item);

    static void Describe(engine::ComponentType<ShopItemUI_PackItem>& type);
};
