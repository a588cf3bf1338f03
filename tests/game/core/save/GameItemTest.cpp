/*
 * Pins the names under which item kinds and quest categories are known, and how items pass to and
 * from JSON. A GameItem carries its kind as text in key and works out type, validity and closet
 * membership from it, so a wrong spelling yields none instead of an error. Quest categories go
 * through a pair of lookups, name to value and back, that must agree.
 */
#include <gtest/gtest.h>

#include "game/core/save/GameItem.h"
#include "game/rewards/Quest.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(GameItemTest, KindsComeFromTheExactNameOrNumber) {
    // A key may be the exact name or the number of a kind; case and blanks count, so "Gems" and "
    // 1" are none. The eveningwear row is valid yet not a closet kind.
    const struct {
        const char* key;
        GameItemType type;
        bool valid, closet;
    } cases[] = {
        {"gems", GameItemType::gems, true, false},  {"Gems", GameItemType::none, false, false},
        {"8", GameItemType::lives, true, false},    {"shoes", GameItemType::shoes, true, true},
        {"109", GameItemType::daywear, true, true}, {"eveningwear", GameItemType::eveningwear, true, false},
        {"2", GameItemType::none, false, false},    {"", GameItemType::none, false, false},
        {" 1", GameItemType::none, false, false},
    };
    for (const auto& c : cases) {
        GameItem item;
        item.key = c.key;
        EXPECT_EQ(item.type(), c.type) << c.key;
        EXPECT_EQ(item.IsValid(), c.valid) << c.key;
        EXPECT_EQ(item.IsCloset(), c.closet) << c.key;
    }
    EXPECT_EQ(GameItem(GameItemType::lives_infinite, 60).key, "lives_infinite");
}

TEST(GameItemTest, ItemsReadAndWriteTheirFieldsByName) {
    const auto items =
        Json::parse(R"([{"key": "shoes", "quantity": 1, "seasons": ["marivane_1"]}, {"key": "gems"}])")
            .get<std::vector<GameItem>>();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].seasons, std::vector<std::string>{"marivane_1"});
    EXPECT_EQ(items[1].quantity, 0);
    EXPECT_FALSE(items[1].seasons);
    // An absent seasons list is left out when written, while a quantity of 0 is spelled out.
    EXPECT_EQ(Json(items[0]), Json::parse(R"({"key": "shoes", "quantity": 1, "seasons": ["marivane_1"]})"));
    EXPECT_EQ(Json(items[1]), Json::parse(R"({"key": "gems", "quantity": 0})"));
    EXPECT_THROW(Json::parse(R"([{"key": 3}])").get<std::vector<GameItem>>(), Json::exception);
    EXPECT_THROW(Json::parse(R"(["gems"])").get<std::vector<GameItem>>(), Json::exception);
}

TEST(QuestVocabularyTest, CategoryNamesAreExactAndNumberedQuestsFollowTheirNumbers) {
    using C = Quest::Category;
    // Numbered quests map to 100 plus their number, so 7 gives 107. The ends 4 and 25 are
    // accepted, 3 and 26 are not, and a leading zero as in "07" is refused.
    const struct {
        const char* name;
        C category;
    } cases[] = {
        {"collectRed", C::collectRed},   {"collectred", C::none},
        {"episodes", C::episodes},       {"s5_quest_4", C::s5_quest_4},
        {"s5_quest_25", C::s5_quest_25}, {"s5_quest_7", static_cast<C>(107)},
        {"s5_quest_26", C::none},        {"s5_quest_07", C::none},
        {"s5_quest_3", C::none},         {"", C::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quest::GetCategoryFromString(c.name), c.category) << c.name;
        if (c.category != C::none) {
            EXPECT_EQ(Quest::NameOf(c.category), c.name);
        }
    }
    // 126 would be quest 26, one past the end, so it has no name.
    EXPECT_EQ(Quest::NameOf(static_cast<C>(126)), "");
    EXPECT_EQ(Quest::NameOf(Quest::Group::daily), "daily");
}

}  // namespace
