// The quest engine over tables of the test's own: the tier walk, progress events, the
// daily rotation on a fake clock, claims and the titles.
#include <gtest/gtest.h>

#include "QuestFixture.h"
#include "game/core/save/Game.h"

namespace {

using G = Quest::Group;
using C = Quest::Category;

// Exercises the quest engine through its static calls, with JSON tables as input and the save game
// as the store. A case publishes a table, raises values with OnEventAdd or writes them to the save
// directly, then reads the state back through the status queries and takes rewards with DoClaim.
// The current tier follows from three things together: the table's tiers, the number of claims and
// the value. The recording runner shows which changes were announced, and moving now drives the
// daily rotation. Daily queries also write to the save, so their order matters.
constexpr const char* kTiers135 = R"({"quest": {
    "episodes": {"order": 2, "require": 1, "rewards": [{"key": "gems", "quantity": 10}],
                 "next": {"require": 3, "next": {"require": 5, "rewards": [{"key": "lives", "quantity": 2}]}}},
    "welcome": {"order": 1, "require": 1, "label": 2},
    "notACategory": {"require": 1},
    "changeclothes": {"order": 0, "require": 2, "hidden": true, "seasons": ["marivane_2"]}}})";

// collectPink is written first but has the higher order, so a sorted list must turn the two
// around. daily1 holds a single quest, so one claim finishes that set.
constexpr const char* kDaily = R"({"quest": {"catchemall": {"require": 3}},
  "daily": {"daily0": {"collectPink": {"order": 1, "require": 0}, "collectBlue": {"order": 0, "require": 0}},
            "daily1": {"collectRed": {"require": 0}}}})";

class QuestEngineTest : public gametest::QuestTest {};

TEST_F(QuestEngineTest, TheTierWalkFollowsClaimsAndTheValue) {
    // Episodes has three nested tiers with the targets 1, 3 and 5, and the middle one gives no
    // rewards.
    Table(kTiers135);
    struct Case {
        // claimed is how many claims the save holds before the query, and value is the progress
        // passed in.
        int claimed, value;
        // A tier of -1 stands for every tier claimed, and the value shown is then 0.
        int tier, shownValue;
        bool claimable;
    };
    // With one claim the walk stands at tier 1, target 3: a value of 2 is in progress and 4 is
    // claimable. With three claims a value of 5 covers the last target, but 4 does not, so tier 2
    // is open again despite its claim.
    const Case cases[] = {
        {0, 0, 0, 0, false}, {0, 1, 0, 1, true},   {1, 2, 1, 2, false}, {1, 4, 1, 4, true},
        {2, 4, 2, 4, false}, {3, 5, -1, 0, false}, {3, 4, 2, 4, false},  // targets raised: in progress
    };
    for (const Case& c : cases) {
        // Claims add up in the save, so each row has to start from none.
        Save().ResetQuestProgress(G::global, C::episodes);
        for (int i = 0; i < c.claimed; ++i) Save().SaveQuestClaim(G::global, C::episodes);
        const auto status = Quest::GetStatusWithValue(G::global, C::episodes, c.value);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->tier, c.tier) << c.claimed << ", " << c.value;
        EXPECT_EQ(status->value, c.shownValue) << c.claimed << ", " << c.value;
        EXPECT_EQ(status->IsClaimable(), c.claimable) << c.claimed << ", " << c.value;
    }
    // The loop's last row left three claims in the save; with the value 5 they cover all tiers.
    const auto last = Quest::GetStatusWithValue(G::global, C::episodes, 5);
    EXPECT_EQ(last->require, 5) << "all claimed: the last tier's data";
    ASSERT_EQ(last->rewards.size(), 1U);
    EXPECT_EQ(last->rewards[0].key, "lives");
    EXPECT_EQ(last->text, "quest_episodes");
    EXPECT_EQ(last->icon, "episodes");
    EXPECT_FALSE(Quest::GetStatusWithValue(G::global, C::bikini, 0)) << "no such quest";
    EXPECT_FALSE(Quest::GetStatusWithValue(G::daily, C::episodes, 0)) << "no daily set";
}

TEST_F(QuestEngineTest, ProgressBelowTheTargetIsStoredAndAnnouncedAClaimableTierCountsOnSilently) {
    Table(kTiers135);
    EXPECT_TRUE(Quest::OnEventAdd(C::episodes, 1));
    EXPECT_EQ(Progress(G::global, C::episodes), 1);
    ASSERT_EQ(runner->events.size(), 1U);
    EXPECT_EQ(runner->events[0], (std::pair<std::string, std::string>{"questProgress_global", "episodes"}));

    // The stored 1 already meets the first target of 1, so this step goes from 1 to 3 without an
    // event.
    EXPECT_TRUE(Quest::OnEventAdd(C::episodes, 2));
    EXPECT_EQ(Progress(G::global, C::episodes), 3) << "the excess counts toward the next tier";
    EXPECT_EQ(runner->events.size(), 1U) << "nothing said on a claimable tier";

    // Three claims and the value 5 finish the quest; one more step must leave 5, not 6.
    for (int i = 0; i < 3; ++i) Save().SaveQuestClaim(G::global, C::episodes);
    Save().SaveQuestProgress(G::global, C::episodes, 5);
    EXPECT_TRUE(Quest::OnEventAdd(C::episodes, 1));
    EXPECT_EQ(Progress(G::global, C::episodes), 5) << "every tier claimed: nothing stored";

    // A zero step, the none category and a quest absent from the table all answer true and store
    // nothing. False is kept for a text that names no category.
    EXPECT_TRUE(Quest::OnEventAdd(C::welcome, 0));
    EXPECT_TRUE(Quest::OnEventAdd(C::none, 1));
    EXPECT_TRUE(Quest::OnEventAdd(C::bikini, 1)) << "no such quest: ignored";
    EXPECT_EQ(Progress(G::global, C::welcome), 0);
    EXPECT_FALSE(Quest::OnEventAdd("Welcome", 1)) << "names are case-sensitive";
    EXPECT_TRUE(Quest::OnEventAdd("welcome", 1));
    EXPECT_EQ(Progress(G::global, C::welcome), 1);
}

TEST_F(QuestEngineTest, AQuestOfOtherSeasonsIgnoresProgress) {
    Table(kTiers135);
    App::book = "marivane_1";
    // The quest lists only marivane_2 in its seasons, so the same call counts or not depending on
    // App::book.
    Quest::OnEventAdd(C::changeclothes, 1);
    EXPECT_EQ(Progress(G::global, C::changeclothes), 0);
    App::book = "marivane_2";
    Quest::OnEventAdd(C::changeclothes, 1);
    EXPECT_EQ(Progress(G::global, C::changeclothes), 1);
}

TEST_F(QuestEngineTest, TheGlobalListSkipsOtherKeysSortsByOrderAndCounts) {
    Table(kTiers135);
    Save().SaveQuestProgress(G::global, C::welcome, 1);
    const Quest::GroupStatus status = Quest::GetGroupStatusList(G::global);
    // Of the table's four keys notACategory is dropped, while the hidden changeclothes is still
    // listed.
    ASSERT_EQ(status.list.size(), 3U);
    EXPECT_EQ(status.list[0].category, C::changeclothes);
    EXPECT_EQ(status.list[1].category, C::welcome);
    EXPECT_EQ(status.list[2].category, C::episodes);
    // The two counts overlap: welcome is claimable and is counted as in progress as well.
    EXPECT_EQ(status.numInProgress, 3);
    EXPECT_EQ(status.numClaimable, 1);
    EXPECT_EQ(status.numCollected, 0);
    EXPECT_FALSE(status.IsAllClaimed());
}

TEST_F(QuestEngineTest, AClaimCountsTheTierAnnouncesItAndGivesTheStatusBefore) {
    Table(kTiers135);
    // A refused claim comes back empty and must leave the claim count at 0.
    EXPECT_FALSE(Quest::DoClaim(G::global, C::welcome)) << "not claimable";
    EXPECT_EQ(Save().GetQuestCategoryClaimed(G::global, C::welcome), 0);

    Quest::OnEventAdd(C::welcome, 1);
    const auto claimed = Quest::DoClaim(G::global, C::welcome);
    ASSERT_TRUE(claimed);
    // The returned status still shows tier 0, the one just claimed, whereas a new query gives -1
    // because welcome has no further tier.
    EXPECT_EQ(claimed->tier, 0);
    EXPECT_EQ(Save().GetQuestCategoryClaimed(G::global, C::welcome), 1);
    EXPECT_EQ(Quest::GetCurrentStatus(G::global, C::welcome)->tier, -1);
    ASSERT_FALSE(runner->events.empty());
    EXPECT_EQ(runner->events.back().first, "questClaim");
    // The event's code is itself JSON, carrying the category both as a number and by name.
    const auto text = nlohmann::json::parse(runner->events.back().second);
    EXPECT_EQ(text["category"], 50);
    EXPECT_EQ(text["strCategory"], "welcome");
    EXPECT_EQ(text["tier"], 0);
    EXPECT_FALSE(Quest::DoClaim(G::global, C::welcome)) << "claimed already";
}

TEST_F(QuestEngineTest, TheDailySetRollsOverADayAfterItIsAllClaimed) {
    Table(kDaily);
    // No set is stored until a daily query runs, so this check has to come before the first one.
    EXPECT_FALSE(Save().GetDailyQuestGroup().key);
    Quest::GroupStatus daily = Quest::GetGroupStatusList(G::daily);
    EXPECT_EQ(Save().GetDailyQuestGroup().key, "daily0") << "a new player's first query opens daily0";
    ASSERT_EQ(daily.list.size(), 2U);
    EXPECT_EQ(daily.list[0].category, C::collectBlue);
    EXPECT_EQ(daily.numClaimable, 2) << "require 0: daily gifts";

    ASSERT_TRUE(Quest::DoClaim(G::daily, C::collectPink));
    EXPECT_EQ(Progress(G::global, C::catchemall), 1) << "a daily claim raises the global catchemall";
    // One quest of the set is still unclaimed, so no unlock time is set; 0 means none.
    EXPECT_EQ(Save().GetDailyQuestGroup().unlockTS, 0);
    ASSERT_TRUE(Quest::DoClaim(G::daily, C::collectBlue));
    EXPECT_EQ(Save().GetDailyQuestGroup().unlockTS, now + 24 * 3600) << "the claim's own query schedules";
    daily = Quest::GetGroupStatusList(G::daily);
    EXPECT_TRUE(daily.IsAllClaimed());
    EXPECT_EQ(daily.dailyGroup.unlockTS, now + 24 * 3600);

    // This lands exactly on unlockTS, where the old set must still stand; the next set opens only
    // once the clock is past it.
    now += 24 * 3600;
    EXPECT_EQ(Quest::GetGroupStatusList(G::daily).dailyGroup.key, "daily0") << "not before that second";
    now += 1;
    daily = Quest::GetGroupStatusList(G::daily);
    EXPECT_EQ(daily.dailyGroup.key, "daily1");
    EXPECT_EQ(daily.dailyGroup.unlockTS, 0);
    ASSERT_EQ(daily.list.size(), 1U);
    EXPECT_EQ(Save().GetQuestCategoryClaimed(G::daily, C::collectPink), 0) << "every daily value reset";
    // Two daily claims were made, one point each, and the reset of the daily values does not touch
    // them.
    EXPECT_EQ(Progress(G::global, C::catchemall), 2) << "global progress stays";
}

TEST_F(QuestEngineTest, TheFirstGroupQueryOfAFinishedSetSchedulesButReportsZero) {
    Table(kDaily);
    // The finished set is written straight to the save. DoClaim would run a query of its own and
    // set the unlock time, and the first query below would no longer be the first.
    Save().SetDailyQuestGroup({"daily1", 0});
    Save().SaveQuestClaim(G::daily, C::collectRed);
    const Quest::GroupStatus first = Quest::GetGroupStatusList(G::daily);
    EXPECT_EQ(first.dailyGroup.unlockTS, 0);
    EXPECT_EQ(Save().GetDailyQuestGroup().unlockTS, now + 24 * 3600);
    EXPECT_EQ(Quest::GetGroupStatusList(G::daily).dailyGroup.unlockTS, now + 24 * 3600);

    // These texts go into the save past SetDailyQuestGroup, so the reading of the stored form is
    // tested too. From daily1 the rotation leads back to daily0.
    for (const char* stored : {"x;1", "daily1"}) {
        Save().SetString("dailyGroup", stored, &Save().questprogress());
        Quest::DailyGroup group;
        Quest::GetDailyList(group);
        EXPECT_EQ(group.key, "daily0") << stored << ": anything due but daily0 opens daily0";
    }
}

TEST_F(QuestEngineTest, ClaimingCatchemallItselfAddsNothing) {
    Table(
        R"({"quest": {"catchemall": {"require": 3}}, "daily": {"daily0": {"catchemall": {"require": 0}}}})");
    // Opens daily0 in the save, the set that the claim below draws on.
    Quest::GetGroupStatusList(G::daily);
    ASSERT_TRUE(Quest::DoClaim(G::daily, C::catchemall));
    // The claimed quest is catchemall, so the usual extra point is held back; otherwise the global
    // value would be 1.
    EXPECT_EQ(Progress(G::global, C::catchemall), 0);
}

TEST_F(QuestEngineTest, TitlesFillTheTargetAndTheTierNumeralOrTakeTheLabel) {
    Table(R"({"quest": {"episodes": {"require": 1500, "next": {"require": 3000, "next": {"require": 5000}}},
                        "welcome": {"require": 1, "label": 2, "key": "hello"}}})");
    Text("quest_episodes", "Finish {0} episodes {1}");
    Text("quest_episodes_info", "Play on");
    // The text key is the quest's key followed by its label, hello and 2, and the body adds _info
    // to that.
    Text("hello2", "Hi {0}");
    Text("hello2_info", "Say hi");
    const char* titles[] = {"Finish 1,500 episodes ", "Finish 3,000 episodes I", "Finish 5,000 episodes II"};
    for (const char* title : titles) {
        const auto status = Quest::GetCurrentStatus(G::global, C::episodes);
        EXPECT_EQ(status->GetTitle(), title);
        EXPECT_EQ(status->GetBody(), "Play on");
        // Raising the value to the target and claiming it moves the quest on, so the next pass
        // reads the next tier.
        Save().SaveQuestProgress(G::global, C::episodes, status->require);
        Save().SaveQuestClaim(G::global, C::episodes);
    }
    const auto welcome = Quest::GetCurrentStatus(G::global, C::welcome);
    EXPECT_EQ(welcome->GetTitle(), "Hi {0}") << "a label's text is used unchanged";
    EXPECT_EQ(welcome->GetBody(), "Say hi");
}

TEST_F(QuestEngineTest, WithoutATableNothingIsDefinedAndTheTableIsLookedForAgain) {
    EXPECT_FALSE(Quest::GetCurrentStatus(G::global, C::welcome));
    // True only says that the category is known; the check below shows that nothing was stored.
    EXPECT_TRUE(Quest::OnEventAdd(C::welcome, 1));
    EXPECT_EQ(Progress(G::global, C::welcome), 0);
    EXPECT_TRUE(Quest::GetGroupStatusList(G::global).list.empty());

    // A text where a number belongs makes the table unusable, which must look the same as no table
    // and must not stick once a good one is published.
    Table(R"({"quest": {"welcome": {"require": "one"}}})");
    EXPECT_FALSE(Quest::GetCurrentStatus(G::global, C::welcome)) << "a table that cannot be mapped";
    Table(R"({"quest": {"welcome": {"require": 1}}})");
    EXPECT_TRUE(Quest::GetCurrentStatus(G::global, C::welcome)) << "looked for again";
}

// Runs on the built-in resources instead of the test's own root, so the quest table shipped with
// the game is what gets read.
class SampleQuestsTest : public gametest::QuestTest {
protected:
    SampleQuestsTest() : QuestTest(Resources::BuiltIn) {}
};

TEST_F(SampleQuestsTest, TheBuiltInTableHoldsTheSampleQuestsAndTwoSetsOfDailyGifts) {
    const Quest::GroupStatus global = Quest::GetGroupStatusList(G::global);
    std::vector<C> categories;
    for (const auto& status : global.list) categories.push_back(status.category);
    EXPECT_EQ(categories,
              (std::vector<C>{C::welcome, C::episodes, C::recoupling, C::changeclothes, C::catchemall}));
    EXPECT_EQ(global.list[0].require, 1);
    EXPECT_EQ(global.list[0].rewards[0].key, "gems");
    EXPECT_TRUE(global.list[2].hidden);
    for (const char* set : {"daily0", "daily1"}) {
        // Stored with the unlock time 0, the set is not due to change, so the query must keep it.
        Save().SetDailyQuestGroup({set, 0});
        Quest::DailyGroup group;
        const auto daily = Quest::GetDailyList(group);
        EXPECT_EQ(group.key, set);
        ASSERT_EQ(daily.size(), 3U) << set;
        // The status lookup uses the set stored in the save, so it has to happen inside the loop
        // while that set is open.
        for (const C category : daily) EXPECT_EQ(Quest::GetCurrentStatus(G::daily, category)->require, 0);
    }
}

}  // namespace
