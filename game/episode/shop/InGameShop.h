#pragma once
// InGameShop: the payment part of the in-story shop. An item is owned when the wardrobe
// holds its value for the unknown section (a dot key such as "necklace.1" names a wardrobe
// item); buying records the price paid under that key, so a wardrobe key bought here also
// owns that wardrobe item.
//   shop.item = item; shop.onBuyConfirm = [] { ... };
//   shop.CheckoutButtonClicked(false);  // paid at once, no question asked
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"
#include "game/core/content/NarrativeCanvasParams.h"
#include "game/episode/shop/InGameShopData.h"

class InGameShop : public engine::Component {
public:
    std::optional<InGameItemShop> item;
    std::function<void()> onBuyConfirm;
    std::function<void()> onBuyCancel;

    // "NARRATIVE_S01_V01_E03_ITEMnecklace.1": the numbers in two digits, the value as it is.
    static std::string SourceTag(const NarrativeCanvasParams& params, const std::string& value);
    static bool IsOwned(const InGameItemShop& item);
    static bool IsFreeOrOwned(const InGameItemShop& item) { return item.IsFree() || IsOwned(item); }

    // Pays for item; askConfirmation is not offered here (the shop pays at once).
    void CheckoutButtonClicked(bool askConfirmation);
    // Nothing for a price of 0 or less, without an item, for an owned item or while a
    // payment of this shop is running: a double tap never charges twice.
    void Buy(int price);
    bool Paying() const { return paying; }

    static void Describe(engine::ComponentType<InGameShop>& type);

private:
    void Bought(int price);
    void Failed();
    bool paying = false;
};
