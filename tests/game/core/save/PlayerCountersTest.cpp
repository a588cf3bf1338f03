/*
 * Checks the small values kept in the save next to the wallet: counters, the share reward, quest
 * progress and claims, the daily quest set and the narrative variants. A write goes through a Game
 * setter into the save tree and leaves its path and text in dictToUpload, which the tests compare
 * with what the getters return. That map gathers entries until it is cleared, so a test clears it
 * just before the writes it wants to judge.
 */
#include <gtest/gtest.h>

#include "game/core/config/Config.h"
#include "game/core/config/JSONObjectMarivane.h"
#include "game/rewards/Quest.h"
#include "support/CatalogueFixture.h"

namespace {

class PlayerCountersTest : public gametest::CatalogueTest {
protected:
    PlayerCountersTest() : CatalogueTest(Resources::BuiltIn) {}
    using Paths = std::map<std::string, std::string>;
    using Json = Game::Json;
};

TEST_F(PlayerCountersTest, CountersReadTheirDefaultsAndRecordLowerCasePaths) {
    Game& game = Save();
    EXPECT_EQ(game.BookLast(), "marivane_1");
    EXPECT_EQ(game.SpinDay(), 1);
    // SetString puts raw text into the node, so the getter's own handling of odd stored values can
    // be tried: a zero day here, blanks around a number below.
    game.SetString("spinday", "0", &game.status());
    EXPECT_EQ(game.SpinDay(), 1) << "a stored 0 reads 1";
    game.SetString("spinnext", " 1700000000 ", &game.status());
    EXPECT_EQ(game.SpinNext(), "1700000000");

    game.dictToUpload.clear();
    game.SetFTUE_Restart(2);
    game.SetSeasonalGifts("xmas,easter");
    game.SetABS5UnlockAllCloset();
    EXPECT_EQ(game.FTUE_Restart(), 2);
    EXPECT_EQ(game.SeasonalGifts(), "xmas,easter");
    EXPECT_TRUE(game.ABS5UnlockAllCloset());
    // The whole map is compared, so a path too many fails as well as a missing one. The keys are
    // in lower case although the setters' names are not.
    EXPECT_EQ(game.dictToUpload, (Paths{{"/abtests/s5unlockallcloset", "1"},
                                        {"/status/ftue_restart", "2"},
                                        {"/status/seasonalgifts", "xmas,easter"}}));
}

TEST_F(PlayerCountersTest, TheShareRewardShowsFromTheConfiguredLevelUntilClaimed) {
    Game& game = Save();
    EXPECT_FALSE(game.canShowSharedAppReward()) << "level 0, threshold 23";
    // The remote text lowers the threshold to 0, which a player at level 0 already meets, so the
    // level may equal the threshold.
    Config::UpdateConfigRemote(R"({"Misc": {"shareapplevelappear": 0}})");
    EXPECT_TRUE(game.canShowSharedAppReward());
    game.SetSharedAppReward(1);
    EXPECT_FALSE(game.canShowSharedAppReward());
}

TEST_F(PlayerCountersTest, QuestClaimsCountUpAndResetWithTheProgressPerGroup) {
    Game& game = Save();
    using G = Quest::Group;
    using C = Quest::Category;
    game.dictToUpload.clear();
    // Each claim returns the new count. The three claims share one path in the upload map, so just
    // the last count, 3, remains there.
    EXPECT_EQ(game.SaveQuestClaim(G::global, C::collectRed), 1);
    EXPECT_EQ(game.SaveQuestClaim(G::global, C::collectRed), 2);
    EXPECT_EQ(game.SaveQuestClaim(G::global, C::collectRed), 3);
    EXPECT_TRUE(game.SaveQuestProgress(G::global, C::collectRed, 7));
    EXPECT_TRUE(game.SaveQuestProgress(G::daily, C::collectRed, 2));
    EXPECT_EQ(game.GetQuestProgress(G::global, C::collectRed), 7);
    EXPECT_EQ(game.GetQuestProgress(G::daily, C::collectRed), 2);
    EXPECT_EQ(game.GetQuestCategoryClaimed(G::daily, C::collectRed), 0);
    // Key forms: the global group uses the bare category, the daily group puts "daily_" before it,
    // and the claim count adds "_tier". Reading the daily claims above recorded nothing.
    EXPECT_EQ(game.dictToUpload, (Paths{{"/questprogress/collectred", "7"},
                                        {"/questprogress/collectred_tier", "3"},
                                        {"/questprogress/daily_collectred", "2"}}));

    // One reset clears both the progress of 7 and the claim count of 3 for this group and
    // category.
    EXPECT_TRUE(game.ResetQuestProgress(G::global, C::collectRed));
    EXPECT_EQ(game.GetQuestProgress(G::global, C::collectRed), 0);
    EXPECT_EQ(game.GetQuestCategoryClaimed(G::global, C::collectRed), 0);
    EXPECT_EQ(game.GetQuestProgress(G::daily, C::collectRed), 2) << "the daily counter is its own key";
}

TEST_F(PlayerCountersTest, TheDailyQuestSetIsStoredInItsTextForm) {
    Game& game = Save();
    EXPECT_FALSE(game.GetDailyQuestGroup().key) << "none was ever chosen";
    // The text form is the key, a semicolon and the unlock time in seconds; reading it back must
    // give the same two parts.
    EXPECT_EQ(game.SetDailyQuestGroup({"daily1", 1700003600}), "daily1;1700003600");
    const Quest::DailyGroup stored = game.GetDailyQuestGroup();
    EXPECT_EQ(stored.key, "daily1");
    EXPECT_EQ(stored.unlockTS, 1700003600);
    // A time part that is no number reads as 0 instead of failing.
    game.SetString("dailyGroup", "daily0;soon", &game.questprogress());
    EXPECT_EQ(game.GetDailyQuestGroup().unlockTS, 0);
}

TEST_F(PlayerCountersTest, NarrativeVariantsKeepThePlacesTheSaveHasAndAddTheRest) {
    Game& game = Save();
    game.ABNarrativeSave(JSONObjectMarivane(R"({"5": {"3": "b"}})"));
    // Drops the path recorded by the first save; otherwise the count of 0 for 5/3 at the end would
    // not hold.
    game.dictToUpload.clear();
    // Place 5/3 already holds "b", so the offered "a" is ignored. Places 5/4 and 6/1 are new and
    // are added, while 6/2 is left out because 7 is not a text.
    game.ABNarrativeSave(JSONObjectMarivane(R"({"5": {"3": "a", "4": "a"}, "6": {"1": "c", "2": 7}})"));
    EXPECT_EQ(game.ABNarrative(), Json::parse(R"({"5": {"3": "b", "4": "a"}, "6": {"1": "c"}})"));
    EXPECT_FALSE(game.dirty) << "saved";
    EXPECT_EQ(game.dictToUpload.count("/abtests/narrative/5/4"), 1u);
    EXPECT_EQ(game.dictToUpload.count("/abtests/narrative/6/1"), 1u);
    EXPECT_EQ(game.dictToUpload.count("/abtests/narrative/5/3"), 0u);
}

}  // namespace
