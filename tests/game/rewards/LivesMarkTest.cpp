// The ticket counter on a fake device clock: what a refresh credits and where it leaves
// the recovery origin, the countdown running into a credit, the unlimited window, and two
// counters shown together.
#include <gtest/gtest.h>

#include "CountersFixture.h"
#include "game/core/launch/Runner.h"
#include "game/rewards/store/PopupStore.h"
#include "support/StoreFixture.h"

namespace {

using LivesMarkTest = gametest::CountersTest;
using Events = std::vector<std::string>;

// Each test puts tickets and a recovery origin in the wallet, shows the counters, moves `now` and
// steps the engine, then compares the tickets, the origin, the timer text and the currency events.
// The origin is the moment from which the next ticket is counted: a credited ticket moves it on by
// `Interval`, two hours, and reaching the cap of two sets it to the present. The wallet is set
// before the counters are shown, because showing them already refreshes and may credit.
TEST_F(LivesMarkTest, ARefreshCreditsWholeIntervalsUpToTheCapAndMovesTheOrigin) {
    // `origin` is text, as the wallet is given it, so that empty and unreadable values can be
    // tried. An empty `timer` means no countdown, and `events` lists only what this case adds.
    struct Case {
        const char* what;
        int tickets;
        std::string origin;
        int after;
        std::int64_t originAfter;
        const char* timer;
        Events events;
    };
    const std::int64_t hour = 3600;
    // Three hours hold one whole interval: the origin moves from now - 3 h to now - 1 h, leaving
    // an hour to wait. Five hours hold two, which fills the wallet, so the spare hour is dropped
    // and the origin becomes now. An origin an hour ahead is pulled back by one interval, so the
    // next ticket is due in an hour, not three.
    const Case cases[] = {
        {"0, 5 h old: two, not 2.5",
         0,
         std::to_string(now - 5 * hour),
         2,
         now,
         "",
         {"earn TICKET timeRecover 2"}},
        {"0, 3 h old: one, the origin one interval on",
         0,
         std::to_string(now - 3 * hour),
         1,
         now - hour,
         "2 H.",
         {"earn TICKET timeRecover 1"}},
        {"1, a second short of an interval",
         1,
         std::to_string(now - Interval + 1),
         1,
         now - Interval + 1,
         "00:01",
         {}},
        {"0, an hour ahead (clock set back)",
         0,
         std::to_string(now + hour),
         0,
         now + hour - Interval,
         "2 H.",
         {}},
        {"above the cap", 3, std::to_string(now - 50 * hour), 3, now, "", {}},
        {"no origin", 0, "", 2, now, "", {"earn TICKET timeRecover 2"}},
        {"an unreadable origin", 0, "abc", 2, now, "", {"earn TICKET timeRecover 2"}},
    };
    for (const Case& c : cases) {
        SetWallet(c.tickets, c.origin);
        // The record runs on from case to case, so only the events after this point are compared.
        const Events before = CurrencyEvents();
        engine::GameObject& counters = ShowCounters();
        engine.StepFrame();
        EXPECT_EQ(Save().Tickets(), c.after) << c.what;
        EXPECT_EQ(Save().TicketsOriginTS(), c.originAfter) << c.what;
        EXPECT_EQ(Text(counters, "Tickets/Count"), std::to_string(c.after)) << c.what;
        EXPECT_EQ(Text(counters, "Tickets/Timer"), c.timer) << c.what;
        const Events all = CurrencyEvents();
        EXPECT_EQ(Events(all.begin() + static_cast<long>(before.size()), all.end()), c.events) << c.what;
        // The old counter goes before the next case sets the wallet, or it could react to that
        // change as well.
        engine::Destroy(&counters);
        engine.StepFrame();
    }
}

TEST_F(LivesMarkTest, TheCountdownTicksDownAndCreditsASecondPastTheDueTime) {
    SetWallet(0, std::to_string(now - 3 * 3600));
    engine::GameObject& counters = ShowCounters();
    engine.StepFrame();
    ASSERT_EQ(Save().Tickets(), 1);
    EXPECT_EQ(Text(counters, "Tickets/Timer"), "2 H.");

    // The first refresh left an hour to wait, so one second on there are 3599 seconds left.
    now += 1;
    engine.StepSeconds(0.5);
    EXPECT_EQ(Text(counters, "Tickets/Timer"), "59:59") << "under an hour: minutes and seconds";
    now += 3599;
    engine.StepSeconds(0.5);
    EXPECT_EQ(Text(counters, "Tickets/Timer"), "00:00");
    EXPECT_EQ(Save().Tickets(), 1) << "due, but not yet a second past";

    now += 1;
    engine.StepSeconds(1);
    EXPECT_EQ(Save().Tickets(), 2);
    EXPECT_EQ(Text(counters, "Tickets/Count"), "2");
    EXPECT_EQ(Text(counters, "Tickets/Timer"), "");
    // This ticket reaches the cap, so the origin is the present moment and not the due time one
    // second earlier.
    EXPECT_EQ(Save().TicketsOriginTS(), now);
    EXPECT_EQ(CurrencyEvents(), (Events{"earn TICKET timeRecover 1", "earn TICKET timeRecover 1"}));
}

TEST_F(LivesMarkTest, TheUnlimitedWindowShowsTheMarkCountsItDownAndCreditsNothingUntilItEnds) {
    SetWallet(0, std::to_string(now - 5 * 3600));
    // 90,000 seconds are 25 hours, a day and one hour.
    SetStatus("infinitelives", std::to_string(now + 90'000));
    engine::GameObject& counters = ShowCounters();
    engine.StepFrame();
    EXPECT_TRUE(Shown(counters, "Tickets/Unlimited"));
    EXPECT_FALSE(Shown(counters, "Tickets/Count"));
    // A starts-with check: `rfind` from position 0 can match only at the beginning. The word for
    // the day, which depends on the language, is left out.
    EXPECT_EQ(Text(counters, "Tickets/Timer").rfind("+1 ", 0), 0u) << "a day and more left";
    EXPECT_EQ(Save().Tickets(), 0);
    // The origin is not moved during the window, so the time keeps adding up for later.
    EXPECT_EQ(Save().TicketsOriginTS(), now - 5 * 3600);

    now += 90'000 - 100;
    engine.StepSeconds(0.5);
    // 100 seconds are left, one minute and 40.
    EXPECT_EQ(Text(counters, "Tickets/Timer"), "01:40");
    now += 100;
    engine.StepSeconds(0.5);
    EXPECT_EQ(Save().Tickets(), 0) << "the window's last second";
    now += 1;
    engine.StepSeconds(1);
    EXPECT_FALSE(Shown(counters, "Tickets/Unlimited"));
    EXPECT_TRUE(Shown(counters, "Tickets/Count"));
    // The origin is now 5 + 25 hours old, and one second: 15 whole intervals, of which the cap
    // lets two through.
    EXPECT_EQ(Save().Tickets(), 2) << "the window over, the time it covered is recovered";
    EXPECT_EQ(Text(counters, "Tickets/Timer"), "");
}

TEST_F(LivesMarkTest, TwoCountersShownTogetherCreditAnIntervalOnce) {
    // Leaves ten seconds to the next ticket, so the eleven added below end one second past it.
    const std::int64_t origin = now - Interval + 10;
    SetWallet(0, std::to_string(origin));
    engine::GameObject& header = ShowCounters();
    engine::GameObject& store = ShowCounters();
    engine.StepFrame();
    ASSERT_EQ(Save().Tickets(), 0);

    now += 11;
    engine.StepSeconds(1);
    EXPECT_EQ(Save().Tickets(), 1);
    // Whichever counter refreshes first moves the shared origin on by one interval, and the other
    // then finds no whole interval left to credit.
    EXPECT_EQ(Save().TicketsOriginTS(), origin + Interval);
    EXPECT_EQ(CurrencyEvents(), (Events{"earn TICKET timeRecover 1"}));
    EXPECT_EQ(Text(header, "Tickets/Count"), "1");
    EXPECT_EQ(Text(store, "Tickets/Count"), "1");
}

TEST_F(LivesMarkTest, AHiddenCounterIgnoresChangesAndRefreshesWhenShownAgain) {
    SetWallet(2, std::to_string(now));
    engine::GameObject& counters = ShowCounters();
    engine.StepFrame();
    counters.SetActive(false);
    Save().TicketsAdd(-2, "UNLOCKEPISODE");
    // The label keeps its old number although the wallet is now at 0.
    EXPECT_EQ(Text(counters, "Tickets/Count"), "2");
    EXPECT_EQ(Save().TicketsOriginTS(), now) << "the spend from the cap restarted recovery";

    now += Interval;
    // Being shown refreshes at once, with no frame stepped, and exactly one interval is enough
    // here; a running countdown credits a second later.
    counters.SetActive(true);
    EXPECT_EQ(Save().Tickets(), 1);
    EXPECT_EQ(Text(counters, "Tickets/Count"), "1");
    Save().TicketsAdd(-1, "UNLOCKEPISODE");
    EXPECT_EQ(Text(counters, "Tickets/Count"), "0") << "shown, it follows every change";
}

TEST_F(LivesMarkTest, TappingEitherCounterAsksTheActiveRunnerForTheStore) {
    engine::GameObject& counters = ShowCounters();
    engine.StepFrame();
    Tickets(counters).OnButtonClick();
    EXPECT_TRUE(gametest::StoreShowing()) << "the base runner opens the store";
    // Closed in between, so that the second check cannot pass on the store opened by the first.
    gametest::CloseStore(engine);
    Gems(counters).OnGemsClick();
    EXPECT_TRUE(gametest::StoreShowing());
}

}  // namespace
