/*
 * Maps the shop file's JSON members to the item and shop structs and parses the text into them.
 * The item table serves the elements of "items" in the shop table.
 */
#include "game/episode/shop/InGameShopData.h"

#include "game/core/records/RecordFields.h"

template <>
struct records::FieldTable<InGameItemShop> {
    static constexpr auto fields =
        std::tuple{records::Field("gems", &InGameItemShop::gems), records::Field("img", &InGameItemShop::img),
                   records::Field("value", &InGameItemShop::value)};
};

template <>
struct records::FieldTable<InGameShopData> {
    static constexpr auto fields = std::tuple{records::Field("header", &InGameShopData::header),
                                              records::Field("variable", &InGameShopData::variable),
                                              records::Field("items", &InGameShopData::items)};
};

// The reader's own error is replaced, so every unreadable shop reports the same message.
engine::Result<InGameShopData> InGameShopData::Parse(std::string_view text) {
    auto data = records::ReadText<InGameShopData>(text);
    if (!data) return engine::Failure("Corrupted JSON");
    return data;
}
