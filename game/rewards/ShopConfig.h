#pragma once
// ShopConfig: the store catalogue, a component that start-up adds to the core object, and
// the store's memory of what the player is buying. It holds:
//   - the installed catalogue (none before one is installed): packs by key in table order,
//     and the store product ids of the purchasable packs;
//   - the pack last chosen for purchase (memory only);
//   - the purchases awaiting credit, "Data/pending.dat" in the save-file cipher form,
//     {"pendingPurchases": [pack, ...]}, loaded on first use and written after every change.
// The crediting path (App::OnBuyIAP) finds the pack to credit through LastItemPurchased,
// FindInPending and Find. Packs are shared records: the awaiting list may hold the very
// record that was chosen, and LastItemPurchased takes out that record, not an equal one.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/GameItem.h"

class ShopConfig : public engine::Component {
public:
    // One store pack: a regular pack, a pack on sale (newpriceid, start, end) or an offer.
    struct ShopConfigItem {
        std::string uid;  // the key of the pack in its table: price id, "purchased_" + uid, "IAP_" + uid
        std::string title;
        std::string prefab;  // tile template under "StoreItems/"
        std::int32_t order = 0;
        bool hidden = false;
        bool baseStore = false;
        std::string label;
        std::vector<GameItem> content;  // what the pack credits, in order
        std::string newpriceid;         // price id of the pack's sale
        std::int32_t start = 0;         // window of the sale or offer, Unix seconds; 0 = open
        std::int32_t end = 0;           // the window ends when now reaches it; 0 = open-ended
        std::int32_t duration = 0;      // seconds a special offer runs once selected
        bool offer = false;
        std::string name;  // bought sales and offers are recorded by this name
        std::string discount;
        std::string condition;

        // Hides the pack's store tile once it can no longer be sold.
        void SyncUI() const;
    };
    using ItemRef = std::shared_ptr<ShopConfigItem>;
    using ItemTable = std::vector<std::pair<std::string, ItemRef>>;  // key and pack, in table order

    struct ShopConfigData {
        std::string uid;
        std::string version;
        std::string tag;
        ItemTable shopItems;
        std::vector<std::string> inapps;  // price ids of the purchasable packs
    };

    static constexpr std::string_view PENDING_FILE = "pending.dat";

    std::optional<ShopConfigData> catalogue;  // the installed catalogue

    // The catalogue's price ids; none before a catalogue is installed.
    std::optional<std::vector<std::string>> GetInAppList() const;
    // The first catalogue pack whose key is the id; none without a catalogue.
    ItemRef Find(std::string_view id) const;
    // The first pack of the table whose key is the id.
    static ItemRef FindIn(const ItemTable& table, std::string_view id);

    // The pack chosen for purchase: setting it also adds it to the purchases awaiting credit.
    void SetLastItemPurchased(ItemRef item);
    // The pack last chosen (it stays chosen); the same record leaves the awaiting list.
    ItemRef LastItemPurchased();
    // Takes out of the awaiting list every pack whose sale price id is the id, or, when none
    // is, every pack whose uid is; answers the one nearest the start of the list.
    ItemRef FindInPending(std::string_view id);

private:
    std::vector<ItemRef>& Pending();  // loads the awaiting list on first use
    void SavePending();

    ItemRef lastItemPurchased;
    std::optional<std::vector<ItemRef>> pendingPurchases;
};

// A pack in the catalogue's JSON form: members matched exactly, absent or null ones keep
// their defaults, a member of the wrong kind fails the pack. Writing gives every member.
template <>
struct records::FieldTable<ShopConfig::ShopConfigItem> {
    using Item = ShopConfig::ShopConfigItem;
    static constexpr auto fields = std::tuple{records::Field("uid", &Item::uid),
                                              records::Field("title", &Item::title),
                                              records::Field("prefab", &Item::prefab),
                                              records::WholeNumber("order", &Item::order),
                                              records::Field("hidden", &Item::hidden),
                                              records::Field("baseStore", &Item::baseStore),
                                              records::Field("label", &Item::label),
                                              records::Field("content", &Item::content),
                                              records::Field("newpriceid", &Item::newpriceid),
                                              records::WholeNumber("start", &Item::start),
                                              records::WholeNumber("end", &Item::end),
                                              records::WholeNumber("duration", &Item::duration),
                                              records::Field("offer", &Item::offer),
                                              records::Field("name", &Item::name),
                                              records::Field("discount", &Item::discount),
                                              records::Field("condition", &Item::condition)};
};

// For get<ShopConfigItem>() and Json(item): a member of the wrong kind throws.
void from_json(const nlohmann::ordered_json& json, ShopConfig::ShopConfigItem& item);
void to_json(nlohmann::ordered_json& json, const ShopConfig::ShopConfigItem& item);
