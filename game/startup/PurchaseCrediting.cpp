// Crediting a completed store purchase (App::OnBuyIAP).
#include "engine/prefs/Preferences.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/store/PopupPurchaseConfirm.h"
#include "game/rewards/store/ShopConfig.h"
#include "game/rewards/store/SpecialOffer.h"
#include "game/startup/Wiring.h"

namespace {

using Item = ShopConfig::ShopConfigItem;

constexpr const char* kOffersPurchasedKey = ShopConfig::OFFERS_PURCHASED_KEY;

ShopConfig::ItemRef FindPack(const std::string& id) {
    ShopConfig::ItemRef pack;
    if (ShopConfig* shop = App::ShopConfig()) {
        // The chosen pack first, but only for its own price ids: a purchase of another pack
        // (two in flight, or one delivered late) is another pack's, found among those awaiting.
        const ShopConfig::ItemRef& chosen = shop->ChosenItem();
        if (chosen && (chosen->uid == id || chosen->newpriceid == id)) pack = shop->LastItemPurchased();
        if (!pack && !(pack = shop->FindInPending(id))) pack = shop->Find(id);
    }
    return pack ? pack : SpecialOffer::Find(id);
}

// A named sale or offer bought inside its window is recorded by name; anything else counts.
bool IsLiveOffer(const Item& pack, std::int64_t now) {
    return !pack.name.empty() && (pack.offer || !pack.newpriceid.empty()) && pack.InWindow(now);
}

void CountPurchase(const Item& pack) {
    auto& prefs = engine::prefs::Shared();
    if (IsLiveOffer(pack, NetworkTime::NowTS())) {
        std::string bought = prefs.GetString(kOffersPurchasedKey);
        if (!bought.empty()) bought += ",";
        prefs.SetString(kOffersPurchasedKey, bought + pack.name);
    } else {
        const std::string counter = "purchased_" + pack.uid;
        prefs.SetInt(counter, prefs.GetInt(counter, 0) + 1);
    }
    prefs.Save();
}

}  // namespace

bool PurchaseCrediting::Credit(const std::string& id) {
    // Without a save game nothing could be credited: the purchase stays awaiting credit.
    ::Game* game = App::Game();
    if (!game) return false;
    const ShopConfig::ItemRef pack = FindPack(id);
    if (!pack) return false;

    for (const GameItem& item : pack->content) game->ItemAdd(item, "IAP_" + pack->uid);
    if (!game->Payer()) game->SetPayer();
    game->SetTimeLastPurchase(std::to_string(NetworkTime::NowTS()));
    game->Save(false, true);
    CountPurchase(*pack);
    pack->SyncUI();
    PopupPurchaseConfirm::Show([] {});
    return true;
}
