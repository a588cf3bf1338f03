#include "game/core/save/GameItem.h"

#include <charconv>

namespace {

struct KindName {
    std::string_view name;
    GameItemType kind;
};

using K = GameItemType;
constexpr KindName kKinds[] = {
    {"none", K::none},
    {"gems", K::gems},
    {"lives", K::lives},
    {"lives_infinite", K::lives_infinite},
    {"shoes", K::shoes},
    {"bikini", K::bikini},
    {"partywear", K::partywear},
    {"sleep", K::sleep},
    {"earrings", K::earrings},
    {"necklace", K::necklace},
    {"daywear", K::daywear},
    {"eveningwear", K::eveningwear},
    {"jackpot", K::jackpot},
    {"gems_small", K::gems_small},
    {"gems_medium", K::gems_medium},
    {"gems_large", K::gems_large},
    {"undefined", K::undefined},
};

std::optional<GameItemType> ParseKind(std::string_view key) {
    for (const auto& entry : kKinds) {
        if (entry.name == key) return entry.kind;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    for (const auto& entry : kKinds) {
        if (static_cast<int>(entry.kind) == number) return entry.kind;
    }
    return std::nullopt;
}

}  // namespace

std::string_view NameOf(GameItemType kind) {
    for (const auto& entry : kKinds) {
        if (entry.kind == kind) return entry.name;
    }
    return "none";
}

GameItem::GameItem(GameItemType type, int quantity) : key(NameOf(type)), quantity(quantity) {}

GameItemType GameItem::type() const {
    if (kind == GameItemType::undefined) kind = ParseKind(key).value_or(GameItemType::none);
    return kind;
}

bool GameItem::IsValid() const {
    return ParseKind(key).has_value();
}

bool GameItem::IsCloset() const {
    const int value = static_cast<int>(type());
    return value >= static_cast<int>(GameItemType::shoes) && value <= static_cast<int>(GameItemType::daywear);
}

void from_json(const nlohmann::ordered_json& json, GameItem& item) {
    if (!json.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "an item is not an object", &json);
    item = GameItem();
    if (const auto it = json.find("key"); it != json.end() && !it->is_null()) it->get_to(item.key);
    if (const auto it = json.find("quantity"); it != json.end() && !it->is_null()) it->get_to(item.quantity);
    if (const auto it = json.find("seasons"); it != json.end() && !it->is_null())
        item.seasons = it->get<std::vector<std::string>>();
}

void to_json(nlohmann::ordered_json& json, const GameItem& item) {
    json = {{"key", item.key}, {"quantity", item.quantity}};
    if (item.seasons) json["seasons"] = *item.seasons;
}
