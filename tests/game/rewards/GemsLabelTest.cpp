// The gem counter: shown, it takes the balance at once; a change counts through the
// values between over 0.6 s and changes in a row end on the latest; with its counting
// switched off the text waits for the next showing.
#include <gtest/gtest.h>

#include "CountersFixture.h"

namespace {

using GemsLabelTest = gametest::CountersTest;

TEST_F(GemsLabelTest, ShowingSetsTheBalanceAtOnceAndAChangeCountsToIt) {
    Save().SetGems(1500);
    engine::GameObject& counters = ShowCounters();
    EXPECT_EQ(Text(counters, "Gems/Count"), "1,500");

    Save().GemsAdd(1000, "");
    engine.StepSeconds(0.3);
    const int midway = Gems(counters).Gems();
    EXPECT_GT(midway, 1500);
    EXPECT_LT(midway, 2500);
    engine.StepSeconds(0.35);
    EXPECT_EQ(Text(counters, "Gems/Count"), "2,500");
}

TEST_F(GemsLabelTest, ChangesInQuickSuccessionEndOnTheLatestBalance) {
    Save().SetGems(100);
    engine::GameObject& counters = ShowCounters();
    Save().GemsAdd(400, "");
    engine.StepSeconds(0.2);
    Save().GemsAdd(-450, "");
    engine.StepSeconds(0.2);
    Save().GemsAdd(20, "");
    engine.StepSeconds(1);
    EXPECT_EQ(Text(counters, "Gems/Count"), "70");
    EXPECT_EQ(Gems(counters).Gems(), 70);
}

TEST_F(GemsLabelTest, WithCountingOffTheTextKeepsTheBalanceOfItsLastShowing) {
    Save().SetGems(30);
    engine::GameObject& counters = ShowCounters();
    Gems(counters).disableCounter = true;
    Save().GemsAdd(70, "");
    engine.StepSeconds(1);
    EXPECT_EQ(Text(counters, "Gems/Count"), "30");
    EXPECT_EQ(Gems(counters).Gems(), 100) << "the value is kept";

    counters.SetActive(false);
    counters.SetActive(true);
    EXPECT_EQ(Text(counters, "Gems/Count"), "100");
}

TEST_F(GemsLabelTest, AHiddenCounterDropsItsCountAndShowsTheBalanceOfItsNextShowing) {
    Save().SetGems(10);
    engine::GameObject& counters = ShowCounters();
    Save().GemsAdd(90, "");
    engine.StepSeconds(0.2);
    counters.SetActive(false);
    Save().GemsAdd(-50, "");  // unheard
    counters.SetActive(true);
    engine.StepSeconds(1);
    EXPECT_EQ(Text(counters, "Gems/Count"), "50");
}

}  // namespace
