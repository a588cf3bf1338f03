/*
 * Covers a book's data file from its text to its use. BookInfo::Parse turns the JSON into fields
 * or gives nullptr, and Library().GetBookInfo finds the file, parses it, keeps the result for each
 * book and merges its avatars into the shared cast. The catalogue has to be loaded before a book's
 * data can be had. The last test checks when a closet event counts as active, against a fixed
 * clock.
 */
#include <string>

#include "game/avatars/Closet.h"
#include "game/core/content/BookInfo.h"
#include "game/core/time/NetworkTime.h"
#include "support/CapturedLog.h"
#include "support/CatalogueFixture.h"

namespace {

class BookInfoTest : public gametest::CatalogueTest {
protected:
    // Every test of this fixture starts with the catalogue loaded, which GetBookInfo depends on.
    BookInfoTest() { LoadTwoBooks(); }
};

TEST(BookInfoParseTest, MembersMapOntoFieldsAndAbsentOnesKeepDefaults) {
    // Includes an unknown member, which is skipped, and a null closetPrices, which leaves the
    // field at its empty default.
    const auto info = BookInfo::Parse(R"({
        "tag": "t1", "modules": ["Villa", "Pool"], "unknown": {"skipped": true}, "closetPrices": null,
        "avatarsInfo": [{"name": "Anna", "age": 24, "traits": {"female": true}}],
        "closetQuestLock": {"shoes.3": "shoes", "bikini.1": "swimwear"},
        "closetEvents": {"late": {"startTS": 10, "endTS": 20, "items": ["a.1"]}, "early": {"items": []}},
        "closetNewItems": [],
        "closetConfig": {"defaultSection": "daywear", "unlocks": {"eveningwear": 2}},
        "closetProperties": {"colour": {"daywear.2": "red"}}})");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->tag, "t1");
    EXPECT_EQ(info->modules, (std::vector<std::string>{"Villa", "Pool"}));
    ASSERT_TRUE(info->avatarsInfo);
    EXPECT_EQ(info->avatarsInfo->at(0).age, 24);
    // Sorted keys would put "bikini.1" before "shoes.3" and, below, "early" before "late", so both
    // tables must keep the order they were written in.
    EXPECT_EQ(info->closetQuestLock.begin()->first, "shoes.3");  // file order
    ASSERT_TRUE(info->closetEvents);
    EXPECT_EQ(info->closetEvents->begin()->first, "late");
    EXPECT_EQ(info->closetEvents->begin()->second.endTS, 20);
    // An empty list differs from an absent one: here the optional is set, while for the bare
    // document further down it is not.
    EXPECT_TRUE(info->closetNewItems && info->closetNewItems->empty());  // present, though empty
    EXPECT_EQ(info->closetConfig->unlocks.at("eveningwear"), 2);
    EXPECT_EQ(info->closetProperties.at("colour").at("daywear.2"), "red");
    EXPECT_TRUE(info->closetPrices.empty());
    EXPECT_TRUE(info->myAvatar.is_null());

    const auto bare = BookInfo::Parse("{}");
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->avatarsInfo);
    EXPECT_FALSE(bare->closetNewItems);
    EXPECT_FALSE(bare->closetEvents);

    // One member of the wrong kind fails the whole document, not just that field. "[]" is valid
    // JSON but not an object, so it fails too.
    for (const char* broken : {"{", "[]", R"({"modules": "Villa"})", R"({"closetPrices": {"a.1": "five"}})",
                               R"({"avatarsInfo": [3]})"}) {
        EXPECT_EQ(BookInfo::Parse(broken), nullptr) << broken;
    }
}

TEST(BookInfoParseTest, NestedTablesAndObjectMembersRefuseOtherKinds) {
    // Null is accepted for a whole member but not as an entry of a list or table: [null] in
    // avatarsInfo and a null lock are both refused.
    for (const char* broken : {
             R"({"myAvatar": [1]})",
             R"({"avatarsInfo": {}})",
             R"({"avatarsInfo": [null]})",
             R"({"avatarsInfo": [{"traits": "female"}]})",
             R"({"closetQuestLock": {"shoes.3": null}})",
             R"({"closetEvents": {"late": 1}})",
             R"({"closetEvents": {"late": {"startTS": true}}})",
             R"({"closetConfig": []})",
             R"({"closetConfig": {"unlocks": {"daywear": "2"}}})",
         }) {
        EXPECT_EQ(BookInfo::Parse(broken), nullptr) << broken;
    }
    const auto info = BookInfo::Parse(R"({"myAvatar": {"hair": 2}, "avatarsInfo": [{"traits": null}]})");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->myAvatar["hair"], 2);
    EXPECT_TRUE(info->avatarsInfo->at(0).traits.is_object());  // null keeps the empty traits
}

TEST_F(BookInfoTest, AMissingFileIsNotCachedAndIsReadOnceItArrives) {
    EXPECT_EQ(Library().GetBookInfo("marivane_1"), nullptr);
    WriteBookData("marivane_1", R"({"tag": "arrived"})");  // as when the book's package is loaded
    // Had the miss above been cached, this would still be nullptr. The key is also found in
    // another case.
    const auto info = Library().GetBookInfo("MARIVANE_1");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->tag, "arrived");
}

TEST_F(BookInfoTest, TheCacheServesUntilAskedToReadAgainOrReset) {
    WriteBookData("marivane_1", R"({"tag": "first"})");
    const auto first = Library().GetBookInfo("marivane_1");
    WriteBookData("marivane_1", R"({"tag": "second"})");
    // Compares pointers: the cache hands out the very same object and ignores the changed file.
    EXPECT_EQ(Library().GetBookInfo("marivane_1"), first);
    // Passing false reads the file again and also replaces the cached entry, as the next line
    // shows.
    EXPECT_EQ(Library().GetBookInfo("marivane_1", false)->tag, "second");
    EXPECT_EQ(Library().GetBookInfo("marivane_1")->tag, "second");

    WriteBookData("marivane_1", R"({"tag": "third"})");
    Library().Unload();  // the cache survives the catalogue's unloading...
    ASSERT_TRUE(Library().Init());
    EXPECT_EQ(Library().GetBookInfo("marivane_1")->tag, "second");
    Library().ResetBooksCache();  // ...but not its reset
    // The reset clears the closet's cached data together with the books.
    EXPECT_EQ(Closet::cache_closet, std::nullopt);
    EXPECT_EQ(Library().GetBookInfo("marivane_1")->tag, "third");
}

TEST_F(BookInfoTest, AnInvalidFileGivesNothingAndLeavesTheCache) {
    gametest::CapturedLog log;
    WriteBookData("marivane_1", R"({"tag": "good"})");
    const auto good = Library().GetBookInfo("marivane_1");
    WriteBookData("marivane_1", R"({"tag": )");
    // A failed fresh read gives nullptr but must not push out the earlier good entry, which the
    // next line gets back as the same object.
    EXPECT_EQ(Library().GetBookInfo("marivane_1", false), nullptr);
    EXPECT_EQ(Library().GetBookInfo("marivane_1"), good);

    WriteBookData("marivane_2", "not json");
    EXPECT_EQ(Library().GetBookInfo("marivane_2"), nullptr);
    WriteBookData("marivane_2", "");  // an empty file is simply missing
    EXPECT_EQ(Library().GetBookInfo("marivane_2"), nullptr);
    // Broken and missing files are both expected here and must not be logged as errors.
    EXPECT_TRUE(log.errors.empty()) << log.All();
}

TEST_F(BookInfoTest, NoCatalogueNoDataFile) {
    WriteBookData("marivane_1", R"({"tag": "there"})");
    // The data file is still in place, so only the missing catalogue can be the reason for the
    // nullptr.
    Library().Unload();
    EXPECT_EQ(Library().GetBookInfo("marivane_1"), nullptr);
}

TEST_F(BookInfoTest, AFreshReadMergesTheCastFirstDefinitionWinning) {
    WriteBookData("marivane_1",
                  R"({"avatarsInfo": [{"name": "anna", "age": 24, "traits": {"Female": true}}]})");
    // Anna is already in the cast with age 24 from the first book, so the 40 is ignored. Kai is
    // new but listed twice here, and the later 99 wins over 25.
    WriteBookData("marivane_2", R"({"avatarsInfo": [{"name": "ANNA", "age": 40}, {"name": "kai", "age": 25},
                                                {"name": "Kai", "age": 99}]})");
    Library().GetBookInfo("marivane_1");
    Library().GetBookInfo("marivane_2");
    Library().GetBookInfo("marivane_1", false);  // merged again: still the first definition
    ASSERT_NE(Cast().GetByNameNoLog("Anna"), nullptr);
    EXPECT_EQ(Cast().GetByNameNoLog("Anna")->age, 24);
    // The trait was written as "Female" but is found in lower case.
    EXPECT_TRUE(Cast().GetByNameNoLog("anna")->traits.contains("female"));
    EXPECT_EQ(Cast().GetByNameNoLog("kai")->age, 99) << "within one list the last definition";
    // The closet cache follows the book read last, which was marivane_1 and not marivane_2.
    EXPECT_EQ(Closet::cache_closet->bookKey, "marivane_1");
}

TEST(ClosetEventTest, ActiveFromOneWholeSecondAfterTheStartToOneBeforeTheEnd) {
    const std::int64_t second = 1'800'000'000;
    // The half second shows how parts of a second count. A start 1.5 s ago is active and one 0.5 s
    // ago is not yet; an end 1.5 s ahead is still active and one 0.5 s ahead no longer is.
    NetworkTime::SetDeviceClock([&] { return second * 1000 + 500; });  // half a second past `second`
    const struct {
        std::int64_t start, end;
        bool active;
    } cases[] = {
        {second, second + 10, false},                                      // started 0.5 s ago
        {second - 1, second + 10, true}, {second - 1, second + 1, false},  // ends in 0.5 s
        {second - 1, second + 2, true},  {second + 5, second + 10, false}, {second - 10, second - 1, false},
    };
    for (const auto& c : cases) {
        BookInfo::ClosetEvent event;
        event.startTS = c.start;
        event.endTS = c.end;
        EXPECT_EQ(event.IsActive(), c.active) << c.start - second << " to " << c.end - second;
    }
    // The clock is shared by the whole process, so the fixed time would otherwise carry over into
    // later tests.
    NetworkTime::SetDeviceClock(nullptr);
}

}  // namespace
