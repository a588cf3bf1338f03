// The analytics name of the playing episode, and the fixed 20-episode days of the levels.
#include <gtest/gtest.h>

#include "game/core/hub/App.h"
#include "support/CatalogueFixture.h"

class AppEpisodeNameTest : public gametest::CatalogueTest {};

TEST_F(AppEpisodeNameTest, NamesTheBookVolumeAndPlaceInTheVolumeOfThePlayingEpisode) {
    EXPECT_EQ(App::GetEpisodeName(), "S00_V00_E00") << "no catalogue loaded";
    LoadCatalogue(R"({"info": {}, "groups": {"s": {"books": {
        "marivane_1": {"volumes": [{"episodes": [["a"], ["b"], ["c"]]}, {"episodes": [["d"], ["e"]]}]},
        "marivane_12": {"volumes": [{"episodes": [["a"]]}]}, "extra": {}}}}})");
    // Episodes are counted through the whole book: number 4 of marivane_1 passes the three of
    // volume 1 and becomes E01 of V02. Number 6 is past the end, so only the book's number
    // remains. "extra" has no number in its key and shows -1, while marivane_9 is not in the
    // catalogue and gives S00.
    const struct {
        const char* book;
        int episode;
        const char* name;
    } cases[] = {
        {"marivane_1", 1, "S01_V01_E01"}, {"marivane_1", 3, "S01_V01_E03"}, {"marivane_1", 4, "S01_V02_E01"},
        {"marivane_1", 5, "S01_V02_E02"}, {"marivane_1", 6, "S01_V00_E00"}, {"marivane_12", 1, "S12_V01_E01"},
        {"extra", 1, "S-1_V00_E00"},      {"marivane_9", 1, "S00_V00_E00"},
    };
    for (const auto& c : cases) {
        // The name depends on both the last book and that book's playing episode, so both are set
        // before it is read.
        Save().SetBookLast(c.book);
        Save().PlayingEpisodeSet(c.book, c.episode);
        EXPECT_EQ(App::GetEpisodeName(), c.name) << c.book << " " << c.episode;
    }
}

TEST(AppLevelsTest, LevelsGroupInDaysOfTwenty) {
    const struct {
        int level, day, dayLevel;
    } cases[] = {{1, 1, 1}, {20, 1, 20}, {21, 2, 1}, {40, 2, 20}, {45, 3, 5}};
    // Levels and days count from 1: for level 45, 44 / 20 + 1 is day 3 and 44 % 20 + 1 is its
    // level 5.
    for (const auto& c : cases) {
        EXPECT_EQ(App::GetDayFromGameLevel(c.level), c.day) << c.level;
        EXPECT_EQ(App::GetDayLevelFromGameLevel(c.level), c.dayLevel) << c.level;
    }
}
