/*
 * Translates item kinds to names and back through one table, which also supplies the enum names
 * used by templates. An item carries its key as text; type() resolves it on first use and keeps
 * the answer, while IsValid parses the key again on each call. Reading from JSON starts with a
 * fresh item, so neither old fields nor a kept kind survive.
 */
#include "game/core/save/GameItem.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/core/helpers/NameTable.h"
#include "game/core/records/LibraryConversion.h"

namespace {

using K = GameItemType;
// A kind left out of this table is named "none" by NameOf, and its name does not parse.
constexpr NameEntry<K> kKinds[] = {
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

// Templates name item types as the documents do (a screen's icon table).
const bool namesForTemplates = [] {
    engine::detail::EnumTable table;
    for (const auto& entry : kKinds) table.emplace_back(entry.name, static_cast<long long>(entry.value));
    engine::detail::SetEnumTable(typeid(GameItemType), std::move(table));
    return true;
}();

}  // namespace

std::string_view NameOf(GameItemType kind) {
    const auto name = NameIn<K>(kKinds, kind);
    return name.empty() ? "none" : name;
}

GameItem::GameItem(GameItemType type, int quantity) : key(NameOf(type)), quantity(quantity) {}

GameItemType GameItem::type() const {
    // Once a kind is kept, changing the key no longer affects it, so set the key before the first
    // call.
    if (kind == GameItemType::undefined) kind = ParseIn<K>(kKinds, key).value_or(GameItemType::none);
    return kind;
}

bool GameItem::IsValid() const {
    return ParseIn<K>(kKinds, key).has_value();
}

bool GameItem::IsCloset() const {
    // The test is on the numbers 103 to 109, so a new kind given a value in that range becomes a
    // wardrobe kind.
    const int value = static_cast<int>(type());
    return value >= static_cast<int>(GameItemType::shoes) && value <= static_cast<int>(GameItemType::daywear);
}

void from_json(const nlohmann::ordered_json& json, GameItem& item) {
    item = GameItem();
    records::ReadForLibrary(json, item);
}

void to_json(nlohmann::ordered_json& json, const GameItem& item) {
    json = records::Write(item);
}
