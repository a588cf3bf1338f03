// Crediting a completed store purchase (App::OnBuyIAP).
#include "engine/prefs/Preferences.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/PopupPurchaseConfirm.h"
#include "game/rewards/ShopConfig.h"
#include "game/rewards/SpecialOffer.h"
#include "game/startup/Wiring.h"

namespace {

using Item = ShopConfig::ShopConfigItem;

constexpr const char* kOffersPurchasedKey = "TAVO2_Offers_Purchased";

ShopConfig::ItemRef FindPack(const std::string& id) {
    ShopConfig::ItemRef pack;
    if (ShopConfig* shop = App::ShopConfig()) {
        // The chosen pack first: whatever other packs share its price id, it is the one bought.
        if (!(pack = shop->LastItemPurchased()) && !(pack = shop->FindInPending(id))) pack = shop->Find(id);
    }
    return pack ? pack : SpecialOffer::Find(id);
}

// A named sale or offer bought inside its window is recorded by name; anything else counts.
bool IsLiveOffer(const Item& pack, std::int64_t now) {
    return !pack.name.empty() && (pack.offer || !pack.newpriceid.empty()) && now >= pack.start &&
           (pack.end == 0 || now < pack.end);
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
