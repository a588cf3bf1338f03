#pragma once
// GameItem: one economy item of a reward, a prize or a store pack ("key", "quantity",
// "seasons" in their documents). Its kind comes from the key's exact
// name (or its decimal number) and is kept once read; a key naming no kind is `none`.
//   GameItem gems(GameItemType::gems, 10);   // key "gems"
//   auto items = json.get<std::vector<GameItem>>();  // throws on a wrong kind: catch at the call
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/records/RecordFields.h"

enum class GameItemType : int {
    none = 0,
    gems = 1,
    lives = 8,           // tickets
    lives_infinite = 9,  // minutes of unlimited tickets
    shoes = 103,         // the wardrobe kinds: one locked item of the section
    bikini = 104,        // swimwear
    partywear = 105,
    sleep = 106,
    earrings = 107,
    necklace = 108,
    daywear = 109,
    eveningwear = 110,  // a wardrobe kind that nothing credits
    jackpot = 111,      // kinds without a crediting rule (icons)
    gems_small = 112,
    gems_medium = 113,
    gems_large = 114,
    undefined = 999,  // not parsed yet
};

std::string_view NameOf(GameItemType kind);

struct GameItem {
    std::string key;
    int quantity = 0;
    std::optional<std::vector<std::string>> seasons;  // wardrobe kinds: the books to unlock in

    GameItem() = default;
    GameItem(GameItemType type, int quantity);  // the key is the kind's name

    GameItemType type() const;  // parsed from the key on first use
    bool IsValid() const;       // the key names a kind
    bool IsCloset() const;      // shoes to daywear (eveningwear is not)

private:
    mutable GameItemType kind = GameItemType::undefined;
};

// By field name; absent members keep their defaults; "seasons" is written only when there
// are some.
template <>
struct records::FieldTable<GameItem> {
    static constexpr auto fields =
        std::tuple{records::Field("key", &GameItem::key), records::Field("quantity", &GameItem::quantity),
                   records::OmittedWhenNone("seasons", &GameItem::seasons)};
};

// For get<GameItem>(): a member of the wrong kind (or an item that is not an object) throws.
void from_json(const nlohmann::ordered_json& json, GameItem& item);
void to_json(nlohmann::ordered_json& json, const GameItem& item);
