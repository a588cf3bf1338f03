// ShopConfig: one store pack, its JSON form, its availability and its store tile.
#include "engine/core/GameObject.h"
#include "engine/core/TestReset.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/Template.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/records/LibraryConversion.h"
#include "game/rewards/store/PopupStore.h"
#include "game/rewards/store/ShopConfig.h"
#include "game/rewards/store/ShopItemUI.h"

// The event is static and outlives any one ShopConfig, so the reset clears its subscribers and
// none carries over into the next test.
static engine::TestReset reset{[] { ShopConfig::OnPackGranted.Clear(); }};

// Starts from a default pack because members absent from the JSON keep what the record already
// holds; without the reset, a reused record would mix two packs. The reset also empties `tile`,
// which the JSON does not carry.
void from_json(const nlohmann::ordered_json& json, ShopConfig::ShopConfigItem& item) {
    item = ShopConfig::ShopConfigItem();
    records::ReadForLibrary(json, item);
}

void to_json(nlohmann::ordered_json& json, const ShopConfig::ShopConfigItem& item) {
    json = records::Write(item);
}

// Only two kinds of pack can become unavailable, and a regular pack stays true however often it is
// bought. The beginner pack is judged by its own counter, "purchased_beginner", an offer by its
// name in the shared text of bought offers.
bool ShopConfig::ShopConfigItem::CheckAvailableAfterPurchases() const {
    const auto& prefs = engine::prefs::Shared();
    if (uid == "beginner" && prefs.GetInt("purchased_" + uid, 0) > 0) return false;
    if (offer && !name.empty() && prefs.GetString(OFFERS_PURCHASED_KEY).find(name) != std::string::npos)
        return false;
    return true;
}

// Works one way: it switches a tile off and never on again.
void ShopConfig::ShopConfigItem::SyncUI() const {
    if (tile && !CheckAvailableAfterPurchases()) tile->SetActive(false);
}

std::optional<GameItem> ShopConfig::ShopConfigItem::FindItem(GameItemType type) const {
    for (const GameItem& item : content) {
        // Entries of zero or less are passed over and nothing is summed: gems 0, gems 50, gems 20
        // gives the entry of 50.
        if (item.type() == type && item.quantity > 0) return item;
    }
    return std::nullopt;
}

bool ShopConfig::ShopConfigItem::InWindow(std::int64_t nowTS) const {
    // With start 100 and end 200, times 100 and 199 are inside and 200 is outside; with end 0, 200
    // and everything later is inside too.
    return start <= nowTS && (end == 0 || nowTS < end);
}

// Offers are never "on sale", even inside their window: they sell at their own uid. A bought sale
// ends for this player at once, whatever its end says.
bool ShopConfig::ShopConfigItem::OnSale(std::int64_t nowTS) const {
    return !offer && !name.empty() && !newpriceid.empty() && InWindow(nowTS) &&
           engine::prefs::Shared().GetString(OFFERS_PURCHASED_KEY).find(name) == std::string::npos;
}

bool ShopConfig::ShopConfigItem::Instance(PopupStore& popup, float delay, std::int64_t nowTS) {
    const auto tileTemplate =
        ResourcesEx::Load<engine::Template>("StoreItems/" + (prefab.empty() ? uid : prefab));
    // The offer flag decides before the content does. Otherwise the first content entry alone
    // picks the row, so gems followed by tickets goes to the gems row, and a pack with no content
    // falls through to tickets.
    engine::GameObject* row = offer                                               ? popup.offersRoot.Get()
                              : !content.empty() && content.front().key == "gems" ? popup.gemsRoot.Get()
                                                                                  : popup.ticketsRoot.Get();
    if (!tileTemplate || !row) return false;
    engine::GameObject* made = engine::Instantiate(*tileTemplate, row);
    ShopItemUI* ui = made ? made->GetComponent<ShopItemUI>() : nullptr;
    if (!ui) {
        // A template without a ShopItemUI would leave an unfilled object in the row, so it is
        // removed, and `tile` keeps its earlier value.
        if (made) engine::Destroy(made);
        return false;
    }
    ui->Setup(*this, popup, delay, nowTS);
    tile = made;
    return true;
}
