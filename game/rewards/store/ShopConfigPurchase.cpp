// ShopConfig: buying a pack through the store kit, and what each transaction does.
#include "engine/log/Log.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/hub/App.h"
#include "game/rewards/store/ShopConfig.h"
#include "kits/Kits.h"

void ShopConfig::GrantPack(ItemRef item, const std::string& priceId) {
    if (!item) return;
    // Remembered (and written to the awaiting list) before the store is asked, so a payment
    // that completes after a crash still finds its pack.
    SetLastItemPurchased(std::move(item));
    kits::Current().GetStore().Purchase(priceId);
}

void ShopConfig::OnTransaction(const kits::StoreTransaction& transaction) {
    if (transaction.state != kits::TransactionState::Purchased) {
        DropAwaiting(transaction.productId);
        return;
    }
    // Not credited (no pack, no save game): left unfinished, the store delivers it again.
    if (!App::OnBuyIAP(transaction.productId)) {
        engine::log::Warning("a paid purchase found no pack to credit; it stays owed");
        return;
    }
    kits::Current().GetStore().FinishTransaction(transaction.transactionId);
    PreferenceFlags::Set("TAVO2_IAP_Purchased", true);
    OnPackGranted.Raise();
}

void ShopConfig::DropAwaiting(const std::string& productId) {
    const ItemRef chosen = lastItemPurchased;
    if (chosen && (chosen->uid == productId || chosen->newpriceid == productId)) {
        LastItemPurchased();  // takes the chosen record out of the awaiting list
        lastItemPurchased = nullptr;
        return;
    }
    FindInPending(productId);
}
