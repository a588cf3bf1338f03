/*
 * Fills a store tile from its pack, runs its countdown and starts its purchase. Setup keeps the
 * pack and the popup, then calls the virtual CustomItem, so a tile kind changes its texts by
 * overriding that and its entrance by extending Setup. CustomItem settles `forSale` and `uid`
 * together, and OnPurchase later buys at that same `uid`, so the price shown and the price asked
 * stay matched. After a sale purchase is credited, CustomItem runs again with the current time to
 * redraw the tile.
 */
#include "game/rewards/store/ShopItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Targets.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/store/PopupStore.h"

static const engine::ComponentRegistration<ShopItemUI> registration("ShopItemUI");

namespace {

// Shows or hides the label's parent object, so whatever decorates the label goes with it.
void ShowParent(const engine::Ref<engine::ui::Label>& label, bool show) {
    if (label && label->Owner().Parent()) label->Owner().Parent()->SetActive(show);
}

}  // namespace

void ShopItemUI::Describe(engine::ComponentType<ShopItemUI>& type) {
    type.Field("header", &ShopItemUI::header)
        .Field("gemsQuantity", &ShopItemUI::gemsQuantity)
        .Field("price", &ShopItemUI::price)
        .Field("priceOriginal", &ShopItemUI::priceOriginal)
        .Field("timer", &ShopItemUI::timer)
        .Field("discount", &ShopItemUI::discount)
        .Method("OnPurchase", &ShopItemUI::OnPurchase);
}

std::string ShopItemUI::DiscountText(std::int64_t regularMicros, std::int64_t saleMicros) {
    // Whole amounts, so 4.99 against 2.99 is 40% and not 39% as a floating division gives.
    if (regularMicros == 0) return "0%";
    // Multiplies before dividing, since the integer quotient alone would be 0 for any ordinary
    // saving. The division drops the fraction: 4990000 against 2990000 gives 200000000 / 4990000 =
    // 40. An unknown regular price is also 0 and takes the "0%" path above.
    return std::to_string((regularMicros - saleMicros) * 100 / regularMicros) + "%";
}

// shared_from_this needs the pack to be owned by a shared_ptr already; a pack on the stack would
// throw. The tile then shares the record, so it stays valid even if another catalogue is
// installed.
void ShopItemUI::Setup(ShopConfig::ShopConfigItem& item, PopupStore& popup, float, std::int64_t nowTS) {
    refData = item.shared_from_this();
    refPopup = &popup;
    CustomItem(nowTS);
}

// May run many times on one tile, so both branches set the sale parts explicitly instead of
// relying on the template's state.
void ShopItemUI::CustomItem(std::int64_t nowTS) {
    if (!refData) return;
    const ShopConfig::ShopConfigItem& item = *refData;
    const ShopConfig* shop = App::ShopConfig();
    forSale = item.OnSale(nowTS);
    uid = forSale ? item.newpriceid : item.uid;
    // An earlier countdown would go on writing the timer beside the new one and hide it at its own
    // end.
    StopAllRoutines();
    if (forSale) {
        if (priceOriginal) {
            priceOriginal->Owner().SetActive(true);
            priceOriginal->SetText(shop ? shop->PriceText(item.uid) : "");
        }
        ShowParent(discount, true);
        if (discount && shop)
            discount->SetText(DiscountText(shop->PriceMicros(item.uid), shop->PriceMicros(uid)));
        // A sale without an end has nothing to count down, so its timer stays hidden.
        ShowParent(timer, item.end != 0);
        if (item.end != 0) StartRoutine(CountDown(item.end));
    } else {
        if (priceOriginal) priceOriginal->Owner().SetActive(false);
        ShowParent(discount, false);
        // A regular pack may carry the end of a sale that is over or already bought; only an offer
        // counts down outside a sale.
        const bool timed = item.offer && item.end != 0;
        ShowParent(timer, timed);
        if (timed) StartRoutine(CountDown(item.end));
    }
    if (gemsQuantity) {
        if (const auto gems = item.FindItem(GameItemType::gems))
            gemsQuantity->SetText(Core::Util::NumberToString(gems->quantity, false));
    }
    if (price) price->SetText(shop ? shop->PriceText(uid) : "");
}

// Writes the remaining time once a second until none is left. The last text stays up for one more
// second before the timer is hidden.
engine::Routine ShopItemUI::CountDown(std::int64_t endTS) {
    while (true) {
        std::string text;
        if (NetworkTime::SecondsTo(endTS, &text, true, true, false) <= 0) break;
        if (timer) timer->SetText(text);
        co_await engine::WaitForSeconds(1);
    }
    co_await engine::WaitForSeconds(1);
    ShowParent(timer, false);
}

void ShopItemUI::OnPurchase() {
    ShopConfig* shop = App::ShopConfig();
    if (!refData || !shop) return;
    // Drops the subscription of an earlier press, so pressing twice leaves one handler and not
    // two.
    Unsubscribe();
    if (forSale) {
        // Subscribed before GrantPack, so a credit that arrives during the call is not missed. The
        // event does not say which pack was credited, so the handler has CustomItem ask OnSale
        // again. The Ref guards against a tile destroyed in the meantime.
        grantedSubscription = ShopConfig::OnPackGranted.Subscribe([self = engine::Ref<ShopItemUI>(this)] {
            if (!self) return;
            self->Unsubscribe();
            self->CustomItem(NetworkTime::NowTS());
        });
    }
    shop->GrantPack(refData, uid);
}

// Token 0 means not subscribed, which makes repeated calls harmless.
void ShopItemUI::Unsubscribe() {
    if (grantedSubscription) ShopConfig::OnPackGranted.Unsubscribe(grantedSubscription);
    grantedSubscription = 0;
}

void ShopItemUI::OnDestroy() {
    Unsubscribe();
}

// ---- ShopItemUI_Gems ----

static const engine::ComponentRegistration<ShopItemUI_Gems> gemsRegistration("ShopItemUI_Gems");

void ShopItemUI_Gems::Describe(engine::ComponentType<ShopItemUI_Gems>& type) {
    type.Inherit<ShopItemUI>().Field("root", &ShopItemUI_Gems::root).Field("ease", &ShopItemUI_Gems::ease);
}

void ShopItemUI_Gems::Setup(ShopConfig::ShopConfigItem& item, PopupStore& popup, float delay,
                            std::int64_t nowTS) {
    ShopItemUI::Setup(item, popup, delay, nowTS);
    if (!root) return;
    // Placed 700 to the right at once, keeping its height, so the part waits out of place during
    // the delay instead of showing at rest and then jumping.
    engine::SetLocalPosition(*root, {700, engine::LocalPosition(*root).y});
    engine::tween::MoveLocalX(*root, 0, 0.25f).SetDelay(delay).SetEase(ease);
}

// ---- ShopItemUI_GemsTickets ----

static const engine::ComponentRegistration<ShopItemUI_GemsTickets> gemsTicketsRegistration(
    "ShopItemUI_GemsTickets");

void ShopItemUI_GemsTickets::Describe(engine::ComponentType<ShopItemUI_GemsTickets>& type) {
    type.Inherit<ShopItemUI_Gems>().Field("tickets", &ShopItemUI_GemsTickets::tickets);
}

void ShopItemUI_GemsTickets::Setup(ShopConfig::ShopConfigItem& item, PopupStore& popup, float delay,
                                   std::int64_t nowTS) {
    ShopItemUI_Gems::Setup(item, popup, delay, nowTS);
    if (tickets) {
        if (const auto lives = item.FindItem(GameItemType::lives))
            tickets->SetText(std::to_string(lives->quantity));
    }
}

void ShopItemUI_GemsTickets::OnDisable() {
    // Sold out and switched off: the rows close the gap it leaves.
    if (refPopup && refPopup->Owner().ActiveInHierarchy()) refPopup->RefreshUI();
}

// ---- ShopItemUI_Tickets ----

static const engine::ComponentRegistration<ShopItemUI_Tickets> ticketsRegistration("ShopItemUI_Tickets");

void ShopItemUI_Tickets::Describe(engine::ComponentType<ShopItemUI_Tickets>& type) {
    type.Inherit<ShopItemUI_Gems>();
}

// Runs after the base has filled the label, so a ticket count replaces any gem count; a pack
// without tickets keeps the base's text.
void ShopItemUI_Tickets::CustomItem(std::int64_t nowTS) {
    ShopItemUI::CustomItem(nowTS);
    if (!gemsQuantity || !refData) return;
    if (const auto lives = refData->FindItem(GameItemType::lives))
        gemsQuantity->SetText(Core::Util::NumberToString(lives->quantity, false));
}
