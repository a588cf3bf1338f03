#include <map>
#include <set>
#include <string>

#include "game/avatars/Closet.h"
#include "game/avatars/ClosetConfig.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/save/GameItem.h"
#include "support/CatalogueFixture.h"

namespace {

class ClosetTest : public gametest::CatalogueTest {
protected:
    ClosetTest() { LoadTwoBooks(); }
    static GameItem Reward(const char* kind, std::optional<std::vector<std::string>> seasons) {
        GameItem item;
        item.key = kind;
        item.seasons = std::move(seasons);
        return item;
    }
    int Unlocked(const std::string& book, const std::string& saveKey) {
        return Save().GetInt(saveKey, &Save().bookClosetUnlocksBySeason(book));
    }
    void SetGamesPlayed(int count) { Save().SetInt("gamesplayed", count, &Save().status()); }
};

TEST_F(ClosetTest, PricesComeFromTheRemoteOverrideTheTableOrTheDataFile) {
    WriteBookData("marivane_1", R"({"closetPrices": {"shoes.2": 5, "swimwear.3": 25, "daywear.2": 10}})");
    ClosetConfig::LoadJson(R"({"marivane_1": {"closetPrices": {"shoes.2": 0, "swimwear.3": -5}}})");
    const std::map<std::string, int> table{{"daywear.2", 12}};
    const std::map<std::string, int> empty;
    const struct {
        const char* item;
        const char* book;
        const std::map<std::string, int>* prices;
        int gems;
    } cases[] = {
        {"shoes.2", "marivane_1", nullptr, 0},      // a remote 0 makes it free
        {"swimwear.3", "marivane_1", nullptr, 25},  // a negative remote price is ignored
        {"daywear.2", "marivane_1", nullptr, 10},
        {"daywear.2", "marivane_1", &table, 12},
        {"daywear.2", "", &table, 12},
        {"daywear.2", "", nullptr, 0},
        {"daywear.2", "marivane_1", &empty, 0},
        {"daywear.9", "marivane_1", nullptr, 0},
        {"daywear.2", "marivane_2", nullptr, 0},  // no data file
        {"", "marivane_1", &table, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Closet::GetPrice(c.item, c.book, c.prices), c.gems) << c.item << " in " << c.book;
    }
}

TEST_F(ClosetTest, RemotePricesFollowTheCurrentBookAndSurviveOnlyValidText) {
    ClosetConfig::LoadJson(R"({"marivane_1": {"closetPrices": {"a.1": 7, "a.2": "7", "a.3": 2.9}}})");
    EXPECT_EQ(ClosetConfig::GetPrice("a.1"), 7);
    EXPECT_EQ(ClosetConfig::GetPrice("a.2"), -1);
    EXPECT_EQ(ClosetConfig::GetPrice("a.3"), 2);
    App::SetBook("marivane_2");
    EXPECT_EQ(ClosetConfig::GetPrice("a.1"), -1);
    App::SetBook("marivane_1");
    ClosetConfig::LoadJson("");  // changes nothing
    EXPECT_EQ(ClosetConfig::GetPrice("a.1"), 7);
    ClosetConfig::LoadJson("{broken");
    EXPECT_EQ(ClosetConfig::GetPrice("a.1"), -1);
}

TEST_F(ClosetTest, AWardrobeRewardUnlocksOneLockedItemOfItsSection) {
    WriteBookData("marivane_1", R"({"closetQuestLock": {
        "Shoes.3": "shoes", "shoesx.1": "shoes", "swimwear.4": "swimwear", "shoes.5": "shoes"}})");
    Save().ClosetItem_Unlock(ClosetSection::shoes, "shoes.5", "marivane_1");  // already owned

    EXPECT_TRUE(Closet::UnlockClosetItem(Reward("shoes", std::vector<std::string>{"marivane_1"})));
    EXPECT_EQ(Unlocked("marivane_1", "shoes@3"), 2);  // the only candidate left
    EXPECT_FALSE(Closet::UnlockClosetItem(Reward("shoes", std::vector<std::string>{"marivane_1"})));
    EXPECT_TRUE(Closet::UnlockClosetItem(Reward("bikini", std::vector<std::string>{"marivane_1"})));
    EXPECT_EQ(Unlocked("marivane_1", "swimwear@4"), 2);
    EXPECT_EQ(Unlocked("marivane_1", "shoesx@1"), 0);
    EXPECT_TRUE(Closet::UnlockClosetItem(Reward("gems", std::nullopt)));  // no seasons: nothing to do
}

TEST_F(ClosetTest, TheFirstBookWithoutACandidateStopsTheReward) {
    WriteBookData("marivane_1", R"({"closetQuestLock": {"daywear.2": "daywear"}})");
    WriteBookData("marivane_2", R"({"closetQuestLock": {"necklace.1": "necklace"}})");
    EXPECT_FALSE(
        Closet::UnlockClosetItem(Reward("necklace", std::vector<std::string>{"marivane_1", "marivane_2"})));
    EXPECT_EQ(Unlocked("marivane_2", "necklace@1"), 0);
    EXPECT_TRUE(Closet::UnlockClosetItem(Reward("necklace", std::vector<std::string>{"marivane_2"})));
    EXPECT_EQ(Unlocked("marivane_2", "necklace@1"), 2);
}

TEST_F(ClosetTest, EveryCandidateCanComeFirst) {
    WriteBookData("marivane_1",
                  R"({"closetQuestLock": {"sleep.1": "sleep", "sleep.2": "sleep", "sleep.3": "sleep"}})");
    std::set<std::string> firsts;
    for (int round = 0; round < 200 && firsts.size() < 3; ++round) {
        Save().bookClosetUnlocksBySeason("marivane_1") = Game::Json::object();
        ASSERT_TRUE(Closet::UnlockClosetItem(Reward("sleep", std::vector<std::string>{"marivane_1"})));
        for (const char* key : {"sleep@1", "sleep@2", "sleep@3"}) {
            if (Unlocked("marivane_1", key) == 2) firsts.insert(key);
        }
    }
    EXPECT_EQ(firsts.size(), 3u);  // the last one in the file included
}

TEST_F(ClosetTest, TheLockedListSkipsUnknownSectionsAndIsReadOncePerBook) {
    WriteBookData("marivane_1",
                  R"({"closetQuestLock": {"shoes.3": "SHOES", "hat.1": "hat", "swimwear.4": "swimwear"}})");
    EXPECT_EQ(Closet::LockedList(), (std::vector<std::string>{"shoes.3", "swimwear.4"}));
    EXPECT_EQ(Closet::GetLockedList("marivane_1"),
              (std::vector<std::string>{"shoes.3", "hat.1", "swimwear.4"}));
    WriteBookData("marivane_1", R"({"closetQuestLock": {}})");
    Library().ResetBooksCache();
    EXPECT_EQ(Closet::LockedList().size(), 2u);
    EXPECT_TRUE(Closet::GetLockedList("marivane_2").empty());
}

TEST_F(ClosetTest, TheCacheMapsEventItemsOnlyWhenTheBookListsNewItems) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1"], "closetEvents": {
        "spring": {"label": "Spring", "items": ["a.1", "a.2"]}, "summer": {"label": "Summer", "items": ["a.2"]}}})");
    WriteBookData("marivane_2", R"({"closetEvents": {"winter": {"items": ["b.1"]}}})");
    Library().GetBookInfo("marivane_1");
    ASSERT_TRUE(Closet::cache_closet);
    EXPECT_EQ(Closet::cache_closet->events.at("a.1").label, "Spring");
    EXPECT_EQ(Closet::cache_closet->events.at("a.2").label, "Summer");  // the later event wins
    Library().GetBookInfo("marivane_2");
    EXPECT_EQ(Closet::cache_closet->bookKey, "marivane_2");
    EXPECT_TRUE(Closet::cache_closet->events.empty());
}

TEST_F(ClosetTest, AFreshPlayerHasSeenEveryNewItemAlready) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1", "a.2"]})");
    SetGamesPlayed(1);
    Library().GetBookInfo("marivane_1");
    EXPECT_TRUE(Closet::IsClosetSeen("marivane_1", "a.1"));
    EXPECT_TRUE(PreferenceFlags::IsSet("ClosetSeen-marivane_1-a.2"));
}

TEST_F(ClosetTest, LaterPlayersTakeTheSeenFlagsFromThePreferences) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1", "a.2"]})");
    SetGamesPlayed(2);
    Closet::SetClosetSeen("marivane_1", "a.2");
    Library().GetBookInfo("marivane_1");
    EXPECT_EQ(Closet::cache_closet->newItems, (std::map<std::string, bool>{{"a.1", false}, {"a.2", true}}));
    EXPECT_FALSE(Closet::IsClosetSeen("marivane_1", "a.1"));

    // The same book again keeps its cache, even from a changed file.
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.3"]})");
    Library().GetBookInfo("marivane_1", false);
    EXPECT_EQ(Closet::cache_closet->newItems.size(), 2u);
}

TEST_F(ClosetTest, TheBadgeCountsUnseenNewItemsOutsideElapsedEvents) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1", "a.2", "a.3"],
        "closetEvents": {"past": {"startTS": 1, "endTS": 2, "items": ["a.3"]}}})");
    SetGamesPlayed(2);
    EXPECT_EQ(Closet::HasNewItems(), 0);  // no cache yet
    Library().GetBookInfo("marivane_1");
    EXPECT_EQ(Closet::HasNewItems(), 2);
    Closet::SetClosetSeen("marivane_1", "a.1");
    EXPECT_EQ(Closet::HasNewItems(), 1);
}

}  // namespace
