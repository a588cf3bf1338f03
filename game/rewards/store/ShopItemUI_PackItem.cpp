/*
 * Turns one content entry into a line of text and, inside the special-offer popup, a picture.
 */
#include "game/rewards/store/ShopItemUI_PackItem.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "game/rewards/store/PopupSpecialOffer.h"

static const engine::ComponentRegistration<ShopItemUI_PackItem> registration("ShopItemUI_PackItem");

void ShopItemUI_PackItem::Describe(engine::ComponentType<ShopItemUI_PackItem>& type) {
    type.Field("icon", &ShopItemUI_PackItem::icon).Field("quantity", &ShopItemUI_PackItem::quantity);
}

std::string ShopItemUI_PackItem::QuantityText(const GameItem& item) {
    if (item.type() != GameItemType::lives_infinite) return "x" + std::to_string(item.quantity);
    // Minutes of unlimited tickets: whole hours from an hour on.
    return item.quantity >= 60 ? std::to_string(item.quantity / 60) + "h"
                               : std::to_string(item.quantity) + "m";
}

void ShopItemUI_PackItem::Setup(const GameItem& item, Popup* popup) {
    Owner().SetActive(true);
    if (quantity) quantity->SetText(QuantityText(item));
    // The cast yields null for another kind of popup or for none, and the icon then keeps its
    // present picture.
    if (auto* offerPopup = dynamic_cast<PopupSpecialOffer*>(popup); offerPopup && icon)
        icon->picture = offerPopup->getSprite(item.type());
}
