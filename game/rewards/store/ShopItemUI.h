#pragma once
// The store's tiles. Each tile template under "StoreItems/" carries one component of this
// family; the store makes a tile per pack (ShopConfigItem::Instance) and calls Setup.
//   ShopItemUI              quantity, price, and for a sale the struck regular price, the
//                           discount and the sale's countdown; the buy button (OnPurchase)
//   ShopItemUI_Gems         slides its `root` in from the right after the tile's delay
//   ShopItemUI_GemsTickets  also shows the tickets of a mixed pack; switched off (sold
//                           out), it has the store lay its rows out again
//   ShopItemUI_Tickets      the main quantity is the ticket count
// A tile that sells a sale listens to ShopConfig::OnPackGranted once per purchase and
// turns back to the regular price when its sale has been bought.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/rewards/store/ShopConfig.h"

class PopupStore;

class ShopItemUI : public engine::Component {
public:
    // Template fields.
    engine::Ref<engine::ui::Label> header;  // not filled by code
    engine::Ref<engine::ui::Label> gemsQuantity;
    engine::Ref<engine::ui::Label> price;
    engine::Ref<engine::ui::Label> priceOriginal;  // optional
    engine::Ref<engine::ui::Label> timer;          // optional
    engine::Ref<engine::ui::Label> discount;       // optional

    ShopConfig::ItemRef refData;
    engine::Ref<PopupStore> refPopup;
    std::string uid;  // the price id the tile sells at
    bool forSale = false;

    virtual void Setup(ShopConfig::ShopConfigItem& item, PopupStore& popup, float delay, std::int64_t nowTS);
    virtual void CustomItem(std::int64_t nowTS);
    void OnPurchase();

    // The saving of the sale in whole percent: "0%" for a free regular price.
    static std::string DiscountText(std::int64_t regularMicros, std::int64_t saleMicros);

    static void Describe(engine::ComponentType<ShopItemUI>& type);

protected:
    void OnDestroy() override;

private:
    engine::Routine CountDown(std::int64_t endTS);
    void Unsubscribe();

    engine::SubscriptionToken grantedSubscription = 0;
};

class ShopItemUI_Gems : public ShopItemUI {
public:
    engine::Ref<engine::GameObject> root;  // the moving part
    engine::tween::Ease ease = engine::tween::Ease::OutCubic;

    void Setup(ShopConfig::ShopConfigItem& item, PopupStore& popup, float delay, std::int64_t nowTS) override;

    static void Describe(engine::ComponentType<ShopItemUI_Gems>& type);
};

class ShopItemUI_GemsTickets : public ShopItemUI_Gems {
public:
    engine::Ref<engine::ui::Label> tickets;

    void Setup(ShopConfig::ShopConfigItem& item, PopupStore& popup, float delay, std::int64_t nowTS) override;

    static void Describe(engine::ComponentType<ShopItemUI_GemsTickets>& type);

protected:
    void OnDisable() override;
};

class ShopItemUI_Tickets : public ShopItemUI_Gems {
public:
    void CustomItem(std::int64_t nowTS) override;

    static void Describe(engine::ComponentType<ShopItemUI_Tickets>& type);
};
