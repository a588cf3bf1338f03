#pragma once
// ShopConfig: the store catalogue, a component that start-up adds to the core object, and
// the game's one contact with the store kit. It holds:
//   - the installed catalogue (none before one is installed): packs by key in table order,
//     and the store product ids of the purchasable packs; at creation the remote text, else
//     the built-in "Data/ShopConfig";
//   - the prices the store kit gave for the ids of each installed catalogue and of the
//     special offers; the kit sells what "Data/StoreProducts" lists, handed to it here;
//   - the pack last chosen for purchase (memory only);
//   - the purchases awaiting credit, "Data/pending.dat" in the save-file cipher form,
//     {"pendingPurchases": [pack, ...]}, loaded on first use and written after every change.
// A purchase (GrantPack) remembers the pack, then asks the kit; only a "purchased"
// transaction credits it (App::OnBuyIAP), and only a credited one is finished and raises
// OnPackGranted. A transaction the kit delivers again at the next start takes the same
// path. The crediting path finds the pack to credit through LastItemPurchased (when it is
// the pack of that product id), FindInPending and Find. Packs are shared records: the awaiting list may hold
// the very record that was chosen, and LastItemPurchased takes out that record, not an equal one. Main thread
// only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/GameItem.h"
#include "kits/store/Store.h"

class PopupStore;

class ShopConfig : public engine::Component {
public:
    // One store pack: a regular pack, a pack on sale (newpriceid, start, end) or an offer.
    struct ShopConfigItem : std::enable_shared_from_this<ShopConfigItem> {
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

        engine::Ref<engine::GameObject> tile;  // the last store tile made for it; not in the JSON

        // False for the beginner pack once bought, and for an offer whose name was bought.
        bool CheckAvailableAfterPurchases() const;
        // Hides the pack's store tile once it can no longer be sold.
        void SyncUI() const;
        // The first content entry of that type with a quantity.
        std::optional<GameItem> FindItem(GameItemType type) const;
        engine::GameObject* GetInstance() const { return tile.Get(); }
        // Makes the pack's tile in its row of the store; false without a template or tile.
        bool Instance(PopupStore& popup, float delay, std::int64_t nowTS);
        // The pack is on sale at that time: a named sale in its window, not yet bought.
        bool OnSale(std::int64_t nowTS) const;
        // Inside the window [start, end) at that time; 0 leaves a side open.
        bool InWindow(std::int64_t nowTS) const;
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
    static constexpr const char* PRODUCTS_RESOURCE = "Data/StoreProducts";
    static constexpr const char* OFFERS_PURCHASED_KEY = "TAVO2_Offers_Purchased";

    static inline engine::Event<> OnPackGranted;  // a bought pack has been credited

    std::optional<ShopConfigData> catalogue;  // the installed catalogue

    // Installs a catalogue text: one that does not parse changes nothing; one without items
    // or price ids installs the built-in catalogue. Every uid becomes its key.
    void LoadFromJSON(const std::string& json, bool fromRemote);
    // Parses a table in the catalogue form, each pack's uid its key; none when it does not parse.
    static std::optional<ShopConfigData> ParseTable(const std::string& json);
    // Every pack, sorted by order; empty without a catalogue.
    std::vector<ItemRef> GetItemList() const;

    // Buys the pack at that price id; it is credited when the store reports it paid.
    void GrantPack(ItemRef item, const std::string& priceId);

    // Asks the store the prices of these ids; the answers join the known prices.
    void QueryPrices(std::vector<std::string> ids);
    // The price the store gave for the id: "" and 0 while none is known.
    std::string PriceText(std::string_view id) const;
    std::int64_t PriceMicros(std::string_view id) const;

    // The catalogue's price ids; none before a catalogue is installed.
    std::optional<std::vector<std::string>> GetInAppList() const;
    // The first catalogue pack whose key is the id; none without a catalogue.
    ItemRef Find(std::string_view id) const;
    // The first pack of the table whose key is the id.
    static ItemRef FindIn(const ItemTable& table, std::string_view id);

    // The pack chosen for purchase: setting it also adds it to the purchases awaiting credit.
    void SetLastItemPurchased(ItemRef item);
    // The pack last chosen, as it is: nothing leaves the awaiting list.
    const ItemRef& ChosenItem() const { return lastItemPurchased; }
    // The pack last chosen (it stays chosen); the same record leaves the awaiting list.
    ItemRef LastItemPurchased();
    // Takes out of the awaiting list every pack whose sale price id is the id, or, when none
    // is, every pack whose uid is; answers the one nearest the start of the list.
    ItemRef FindInPending(std::string_view id);

protected:
    void Awake() override;

private:
    std::vector<ItemRef>& Pending();  // loads the awaiting list on first use
    void SavePending();
    void StartStore();
    void OnTransaction(const kits::StoreTransaction& transaction);
    // A purchase that did not go through awaits nothing more.
    void DropAwaiting(const std::string& productId);

    ItemRef lastItemPurchased;
    std::optional<std::vector<ItemRef>> pendingPurchases;
    std::map<std::string, kits::StoreProduct, std::less<>> prices;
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
