// ShopConfig: one store pack, its JSON form and its store tile.
#include <limits>

#include "game/rewards/ShopConfig.h"

namespace {

using Json = nlohmann::ordered_json;

// Absent and null members keep the field's default.
const Json* Member(const Json& json, const char* name) {
    const auto it = json.find(name);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

template <class T>
void Read(const Json& json, const char* name, T& field) {
    if (const Json* value = Member(json, name)) value->get_to(field);
}

// The library would wrap a larger number or take a fraction silently.
void ReadInt32(const Json& json, const char* name, std::int32_t& field) {
    const Json* value = Member(json, name);
    if (!value) return;
    if (!value->is_number_integer())
        throw Json::type_error::create(302, std::string(name) + " is no integer", value);
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    const bool inRange = value->is_number_unsigned()
                             ? value->get<std::uint64_t>() <= std::uint64_t{highest}
                             : value->get<std::int64_t>() >= lowest && value->get<std::int64_t>() <= highest;
    if (!inRange) throw Json::type_error::create(302, std::string(name) + " is out of range", value);
    field = static_cast<std::int32_t>(value->get<std::int64_t>());
}

}  // namespace

void from_json(const Json& json, ShopConfig::ShopConfigItem& item) {
    if (!json.is_object()) throw Json::type_error::create(302, "a store pack is not an object", &json);
    item = ShopConfig::ShopConfigItem();
    Read(json, "uid", item.uid);
    Read(json, "title", item.title);
    Read(json, "prefab", item.prefab);
    ReadInt32(json, "order", item.order);
    Read(json, "hidden", item.hidden);
    Read(json, "baseStore", item.baseStore);
    Read(json, "label", item.label);
    Read(json, "content", item.content);
    Read(json, "newpriceid", item.newpriceid);
    ReadInt32(json, "start", item.start);
    ReadInt32(json, "end", item.end);
    ReadInt32(json, "duration", item.duration);
    Read(json, "offer", item.offer);
    Read(json, "name", item.name);
    Read(json, "discount", item.discount);
    Read(json, "condition", item.condition);
}

void to_json(Json& json, const ShopConfig::ShopConfigItem& item) {
    json = {{"uid", item.uid},
            {"title", item.title},
            {"prefab", item.prefab},
            {"order", item.order},
            {"hidden", item.hidden},
            {"baseStore", item.baseStore},
            {"label", item.label},
            {"content", item.content},
            {"newpriceid", item.newpriceid},
            {"start", item.start},
            {"end", item.end},
            {"duration", item.duration},
            {"offer", item.offer},
            {"name", item.name},
            {"discount", item.discount},
            {"condition", item.condition}};
}

// FIXME: hide the pack's tile when it can no longer be sold, once the store shows tiles.
void ShopConfig::ShopConfigItem::SyncUI() const {}
