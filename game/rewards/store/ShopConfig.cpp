/*
 * Loads the store's catalogue from JSON, connects it to the platform store and answers lookups of
 * packs and prices. Awake installs a catalogue before StartStore, which initializes the store and
 * asks for the prices of the catalogue and of the special offers. Prices come through a callback:
 * QueryPrices files each product under its id, and PriceText and PriceMicros read from there, so
 * both have an answer for an unknown price.
 */
#include "game/rewards/store/ShopConfig.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/online/FirebaseManager.h"
#include "game/rewards/store/SpecialOffer.h"
#include "kits/Kits.h"

namespace {

using Json = nlohmann::ordered_json;
using OrderedItems = nlohmann::ordered_map<std::string, ShopConfig::ShopConfigItem>;

// A member that fails to read gives nothing, while one read without a value gives an empty text.
// Callers can thus refuse the first and accept the second.
std::optional<std::string> TextMember(const Json& object, const char* name) {
    auto value = records::ReadMember<std::string>(object, name);
    if (!value) return std::nullopt;
    return value.value().value_or("");
}

// A table that parses but has no packs or no in-app ids does not count as a catalogue.
bool Usable(const std::optional<ShopConfig::ShopConfigData>& data) {
    return data && !data->shopItems.empty() && !data->inapps.empty();
}

// Every id the store may be asked to sell for this table: its keys and its sale ids.
std::vector<std::string> PriceIdsOf(const ShopConfig::ShopConfigData& data) {
    std::vector<std::string> ids = data.inapps;
    for (const auto& [key, item] : data.shopItems) {
        ids.push_back(key);
        if (!item->newpriceid.empty()) ids.push_back(item->newpriceid);
    }
    // Sorting puts equal ids side by side, which unique needs: b, a, b becomes a, b, b and then a,
    // b.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The built-in listing the stand-in store sells: {"products": [{"productId", "priceText",
// "priceMicros", "currency"}]}; an entry of another shape is left out.
std::vector<kits::StoreProduct> BuiltInListing() {
    std::vector<kits::StoreProduct> listing;
    const auto text = engine::Resources::LoadText(ShopConfig::PRODUCTS_RESOURCE);
    const auto json = text ? records::Parse(*text) : engine::Failure("missing");
    if (!json || !json.value().is_object() || !json.value().contains("products") ||
        !json.value()["products"].is_array()) {
        engine::log::Warning("the store's product listing is missing or damaged");
        // The empty listing is still handed to the store, so a damaged resource does not stop its
        // start.
        return listing;
    }
    for (const Json& entry : json.value()["products"]) {
        if (!entry.is_object()) continue;
        kits::StoreProduct product;
        const auto id = TextMember(entry, "productId"), price = TextMember(entry, "priceText"),
                   currency = TextMember(entry, "currency");
        const auto micros = records::ReadMember<std::int64_t>(entry, "priceMicros");
        // An entry needs an id that is not empty, and its other members must read without failure.
        // A price in micros without a value becomes 0.
        if (!id || id->empty() || !price || !currency || !micros) continue;
        listing.push_back({*id, *price, micros.value().value_or(0), *currency});
    }
    return listing;
}

}  // namespace

void ShopConfig::Awake() {
    LoadFromJSON(FirebaseManager::ShopConfigJson(), false);
    StartStore();
}

void ShopConfig::StartStore() {
    kits::Current().GetStore().Initialize(
        {BuiltInListing()}, [self = engine::Ref<ShopConfig>(this)](const kits::StoreTransaction& t) {
            if (self) self->OnTransaction(t);
        });
    // The query that LoadFromJSON sends during Awake goes out before the store is initialized, so
    // it is repeated here.
    if (catalogue) QueryPrices(PriceIdsOf(*catalogue));
    // The offers are wrapped in a table with empty texts and no in-app ids, so that PriceIdsOf
    // collects their keys and sale ids too.
    if (SpecialOffer::offers) QueryPrices(PriceIdsOf({"", "", "", *SpecialOffer::offers, {}}));
}

std::optional<ShopConfig::ShopConfigData> ShopConfig::ParseTable(const std::string& json) {
    const auto parsed = records::Parse(json);
    if (!parsed || !parsed.value().is_object()) return std::nullopt;
    const Json& object = parsed.value();
    ShopConfigData data;
    const auto uid = TextMember(object, "uid"), version = TextMember(object, "version"),
               tag = TextMember(object, "tag");
    const auto items = records::ReadMember<OrderedItems>(object, "shopItems");
    const auto inapps = records::ReadMember<std::vector<std::string>>(object, "inapps");
    // One unreadable member refuses the whole table, so a half-read catalogue is not installed.
    if (!uid || !version || !tag || !items || !inapps) return std::nullopt;
    data.uid = *uid;
    data.version = *version;
    data.tag = *tag;
    data.inapps = inapps.value().value_or(std::vector<std::string>{});
    for (auto& [key, item] : items.value().value_or(OrderedItems{})) {
        // The key becomes the pack's id and stands in for a missing title or prefab: a pack under
        // "pack_a" with neither uses "pack_a" for both.
        item.uid = key;
        if (item.title.empty()) item.title = key;
        if (item.prefab.empty()) item.prefab = key;
        data.shopItems.emplace_back(key, std::make_shared<ShopConfigItem>(std::move(item)));
    }
    return data;
}

void ShopConfig::LoadFromJSON(const std::string& json, bool /*fromRemote*/) {
    std::optional<ShopConfigData> data = ParseTable(json);
    // Text that does not parse leaves an installed catalogue alone. Without one, or when the text
    // parses but is not usable, the built-in table is tried instead, even over an installed
    // catalogue.
    if (!data && catalogue) {
        engine::log::Warning("the store catalogue does not parse; the installed one stays");
        return;
    }
    if (!Usable(data)) data = ParseTable(engine::Resources::LoadText("Data/ShopConfig").value_or(""));
    if (!data) return;
    // Packs are shared pointers, so one still held by a popup stays alive when its table is
    // replaced.
    catalogue = std::move(data);
    QueryPrices(PriceIdsOf(*catalogue));
}

std::vector<ShopConfig::ItemRef> ShopConfig::GetItemList() const {
    std::vector<ItemRef> list;
    if (!catalogue) return list;
    for (const auto& [key, item] : catalogue->shopItems) list.push_back(item);
    // Stable, so packs of equal order keep their place in the table: A, B, C with orders 2, 1, 1
    // come out as B, C, A.
    std::stable_sort(list.begin(), list.end(),
                     [](const ItemRef& a, const ItemRef& b) { return a->order < b->order; });
    return list;
}

std::optional<std::vector<std::string>> ShopConfig::GetInAppList() const {
    // No catalogue gives nothing, which a caller can tell apart from a catalogue with an empty
    // list.
    if (!catalogue) return std::nullopt;
    return catalogue->inapps;
}

ShopConfig::ItemRef ShopConfig::Find(std::string_view id) const {
    return catalogue ? FindIn(catalogue->shopItems, id) : nullptr;
}

ShopConfig::ItemRef ShopConfig::FindIn(const ItemTable& table, std::string_view id) {
    // The table is a sequence of pairs that keeps the file's order, so an id is found by going
    // through it.
    for (const auto& [key, item] : table) {
        if (key == id) return item;
    }
    return nullptr;
}

void ShopConfig::QueryPrices(std::vector<std::string> ids) {
    if (ids.empty()) return;
    kits::Current().GetStore().QueryProducts(
        ids, [self = engine::Ref<ShopConfig>(this)](const std::vector<kits::StoreProduct>& products) {
            if (!self) return;
            // Answers are merged: a new price replaces the old one for its id, and ids not in the
            // answer keep theirs.
            for (const kits::StoreProduct& product : products) self->prices[product.productId] = product;
        });
}

std::string ShopConfig::PriceText(std::string_view id) const {
    const auto it = prices.find(id);
    // Empty for an id the store does not know or has not answered yet, so a label can take the
    // result as it is.
    return it == prices.end() ? std::string() : it->second.priceText;
}

std::int64_t ShopConfig::PriceMicros(std::string_view id) const {
    const auto it = prices.find(id);
    // Here 0 also means that no price is known.
    return it == prices.end() ? 0 : it->second.priceMicros;
}
