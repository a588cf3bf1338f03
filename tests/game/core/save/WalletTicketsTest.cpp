/*
 * Exercises the tickets: spending and credit, their recovery over time, the unlimited window, and
 * the items that credit the wallet. Tickets recover towards a cap of 2, one per 7200 seconds,
 * counted from a stored origin time; an open unlimited window makes spending free. Tests move the
 * fixture's clock through its field "now" instead of waiting. Opening a window also fills the
 * tickets, so a test that needs a lower count sets it after the window.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/core/config/Config.h"
#include "game/core/content/LibraryData.h"
#include "game/core/save/GameItem.h"
#include "game/core/vocabulary/AvatarVocabulary.h"
#include "support/WalletFixture.h"

namespace {

using WalletTicketsTest = gametest::WalletTest;
using Events = std::vector<std::string>;

TEST_F(WalletTicketsTest, AddingTicketsStartsRecoveryOnlyWhenLeavingTheCapAndAlwaysReports) {
    struct Case {
        const char* what;
        int count, add;
        const char* tag;
        int after;
        bool originNow;
        Events events;
    };
    // The origin moves to the present just when a spend takes the count from the cap to below it,
    // as in 2 - 1. At 1 - 1 an interval is already running and must not start over, and at 5 - 1
    // the count is still above the cap.
    const Case cases[] = {
        {"at the cap, spend one", 2, -1, "UNLOCKEPISODE", 1, true, {"spend TICKET UNLOCKEPISODE 1"}},
        {"below the cap, spend one",
         1,
         -1,
         "RESTARTEPISODE_3",
         0,
         false,
         {"spend TICKET RESTARTEPISODE_3 1"}},
        {"spend more than held", 1, -3, "RESTARTVOLUME_1", 0, false, {"spend TICKET RESTARTVOLUME_1 3"}},
        {"above the cap, stay above", 5, -1, "", 4, false, {"spend TICKET  1"}},  // reported without a tag
                                                                                  // too
        {"credit", 0, 2, "timeRecover", 2, false, {"earn TICKET timeRecover 2"}},
        {"nothing", 2, 0, "x", 2, false, {}},
    };
    for (const Case& c : cases) {
        Save().SetTickets(c.count);
        // 42 is a marker far from the fixture's clock, so a rewritten origin can be told from an
        // untouched one.
        Save().SetTicketsOriginTS(42);
        // Cleared after the starting count is set, because that write may announce as well.
        ticketAnnouncements.clear();
        const auto before = CurrencyEvents().size();
        Save().TicketsAdd(c.add, c.tag);
        EXPECT_EQ(Save().Tickets(), c.after) << c.what;
        EXPECT_EQ(Save().TicketsOriginTS(), c.originNow ? now : 42) << c.what;
        EXPECT_EQ(ticketAnnouncements, c.after == c.count ? std::vector<int>{} : std::vector<int>{c.after})
            << c.what << ": announced only when the count changes";
        const Events all = CurrencyEvents();
        EXPECT_EQ(Events(all.begin() + static_cast<long>(before), all.end()), c.events) << c.what;
    }
}

TEST_F(WalletTicketsTest, InTheUnlimitedWindowSpendingIsFreeAndSilent) {
    Save().SetInfiniteTicketsTS(now + 60);
    ASSERT_TRUE(Save().InfiniteTickets());
    // Set after the window, whose opening would fill the count to 2 again.
    Save().SetTickets(1);
    Save().TicketsAdd(-1, "UNLOCKEPISODE");
    EXPECT_EQ(Save().Tickets(), 1);
    EXPECT_TRUE(CurrencyEvents().empty());
    now += 60;  // the end itself is outside the window
    EXPECT_FALSE(Save().InfiniteTickets());
}

TEST_F(WalletTicketsTest, UnlimitedMinutesJoinWhatIsLeftOfTheWindowAndFillTheTickets) {
    EXPECT_FALSE(Save().InfiniteTickets()) << "no window recorded";
    // Thirty minutes are left when sixty more arrive: 1800 + 3600 = 5400 seconds from now.
    Save().SetInfiniteTicketsTS(now + 30 * 60);
    Save().SetTickets(0);
    ticketAnnouncements.clear();
    Save().ItemAdd(GameItem(GameItemType::lives_infinite, 60), "REWARDSPINWHEEL");
    EXPECT_EQ(Save().InfiniteTicketsTS(), now + 5400);
    EXPECT_EQ(Save().Tickets(), 2);
    EXPECT_EQ(ticketAnnouncements, std::vector<int>{2});
    EXPECT_TRUE(CurrencyEvents().empty()) << "unlimited minutes are not reported";

    // Two hours is 7200 seconds, past the window's 5400, so nothing is left to join and ten
    // minutes give now + 600.
    now += 2 * 3600;  // closed: a new window starts now
    ticketAnnouncements.clear();
    Save().ItemAdd(GameItem(GameItemType::lives_infinite, 10), "INBOX");
    EXPECT_EQ(Save().InfiniteTicketsTS(), now + 600);
    EXPECT_EQ(ticketAnnouncements, std::vector<int>{2}) << "at the cap the count is announced again";
}

TEST_F(WalletTicketsTest, SecondsToFullCountTheRunningIntervalAndTheTicketsAfterIt) {
    Save().SetTickets(0);
    Save().SetTicketsOriginTS(now - 600);
    // 600 seconds of the running interval have passed, so 6600 remain for the first ticket and a
    // full 7200 for the second. With one ticket held, the second part drops out.
    EXPECT_EQ(Save().SecondsToFullTickets(), 7200 - 600 + 7200);
    Save().SetTickets(1);
    EXPECT_EQ(Save().SecondsToFullTickets(), 7200 - 600);
    Save().SetInfiniteTicketsTS(now + 1);  // also fills
    // The count goes back to 0 so that the answer of 0 seconds comes from the open window and not
    // from a full count.
    Save().SetTickets(0);
    EXPECT_EQ(Save().SecondsToFullTickets(), 0) << "the window is open";
    // This second closes the window, so the last check rests on the filled count alone.
    now += 1;
    Save().TicketsFill();
    EXPECT_EQ(Save().SecondsToFullTickets(), 0) << "at the cap";
}

TEST_F(WalletTicketsTest, TheRecoveryOriginFallsBackToTheLegacyPreference) {
    // The preference is read just while the save has no origin of its own; without either, or with
    // a text that is no number, the origin is 0.
    Save().status().erase("ticketsorigin");
    EXPECT_EQ(Save().TicketsOriginTS(), 0);
    engine::prefs::Shared().SetString("TAVO2_LivesSpendOrigin", "1699990000");
    EXPECT_EQ(Save().TicketsOriginTS(), 1699990000);
    engine::prefs::Shared().SetString("TAVO2_LivesSpendOrigin", "yesterday");
    EXPECT_EQ(Save().TicketsOriginTS(), 0);
    // The unreadable preference is still there, so this also shows that the stored value wins over
    // it.
    Save().SetTicketsOriginTS(4'102'444'800);  // after 2038: 64-bit all the way
    EXPECT_EQ(Save().TicketsOriginTS(), 4'102'444'800);
    EXPECT_EQ(Save().dictToUpload["/status/ticketsorigin"], "4102444800");
}

TEST_F(WalletTicketsTest, ItemsCreditByTheirExactKind) {
    // The closet checks at the end need the library loaded and a current book.
    ASSERT_TRUE(App::Library()->Init());
    App::SetBook("marivane_1");
    struct Case {
        const char* key;
        int gems, tickets;
        Events events;
    };
    // Starting from 20 gems and 2 tickets, a matching kind adds 10 to one of them. The 12 tickets
    // show that a credit may pass the cap. The remaining keys change neither balance and report
    // nothing.
    const Case cases[] = {
        {"gems", 30, 2, {"earn GEM REWARDQUEST_episodes1 10"}},
        {"Gems", 20, 2, {}},                                  // kinds are case-sensitive
        {"1", 30, 2, {"earn GEM REWARDQUEST_episodes1 10"}},  // a kind's number
        {"lives", 20, 12, {"earn TICKET REWARDQUEST_episodes1 10"}},
        {"eveningwear", 20, 2, {}},
        {"jackpot", 20, 2, {}},
        {"gems_large", 20, 2, {}},
        {"shoes", 20, 2, {}},
    };
    for (const Case& c : cases) {
        Save().SetGems(20);
        Save().SetTickets(2);
        const auto before = CurrencyEvents().size();
        GameItem item;
        item.key = c.key;
        item.quantity = 10;
        Save().ItemAdd(item, "REWARDQUEST_episodes1");
        EXPECT_EQ(Save().Gems(), c.gems) << c.key;
        EXPECT_EQ(Save().Tickets(), c.tickets) << c.key;
        const Events all = CurrencyEvents();
        EXPECT_EQ(Events(all.begin() + static_cast<long>(before), all.end()), c.events) << c.key;
    }

    GameItem shoes(GameItemType::shoes, 1);
    // The book whose closet the item applies to; the item itself does not name a piece, so the
    // credit has to find one that is still locked.
    shoes.seasons = std::vector<std::string>{"marivane_1"};
    EXPECT_FALSE(Save().ClosetItem_Owned(ClosetSection::shoes, "3", "marivane_1"));
    Save().ItemAdd(shoes, "INBOX");
    EXPECT_TRUE(Save().ClosetItem_Owned(ClosetSection::shoes, "3", "marivane_1")) << "its only locked shoes";
    EXPECT_EQ(Save().dictToUpload["/library/marivane_1/closet_unlocks/shoes@3"], "2");

    GameItem evening(GameItemType::eveningwear, 1);
    evening.seasons = std::vector<std::string>{"marivane_1"};
    // A copy of the whole tree, so the comparison below notices a write anywhere in the save.
    const Game::Json before = Save().Savegame;
    Save().ItemAdd(evening, "INBOX");
    EXPECT_EQ(Save().Savegame, before);
}

}  // namespace
