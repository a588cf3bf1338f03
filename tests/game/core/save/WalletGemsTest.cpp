/*
 * Exercises the gem balance: plain writes, credits and debits with their reports, payment of a
 * price, and the payer flag. A payment either takes the gems at once or opens the store and waits
 * for it to close, when the balance is looked at again and one of the two callbacks runs. The
 * fixture gathers balance announcements and currency events over a whole test, so the table tests
 * clear the former and remember the length of the latter before each case.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/rewards/store/PopupStore.h"
#include "game/rewards/store/ShopConfig.h"
#include "support/StoreFixture.h"
#include "support/WalletFixture.h"

namespace {

using WalletGemsTest = gametest::WalletTest;
using Events = std::vector<std::string>;

TEST_F(WalletGemsTest, ANewSaveHoldsTwentyGemsAndWritesAreStoredAsGiven) {
    // The key is removed so that the getter falls back to its default.
    Save().status().erase("gems");
    EXPECT_EQ(Save().Gems(), 20);
    Save().SetGems(-3);  // no clamping on a plain write
    EXPECT_EQ(Save().Gems(), -3);
    EXPECT_EQ(Save().dictToUpload["/status/gems"], "-3");
    Save().RefreshGems();
    // The write announces the balance once and the refresh announces it again without any change.
    EXPECT_EQ(gemAnnouncements, (std::vector<int>{-3, -3}));
}

TEST_F(WalletGemsTest, AddingGemsNeverGoesBelowZeroAndReportsPositiveAmountsWithATag) {
    struct Case {
        int balance, add;
        const char* tag;
        int after;
        Events events;
    };
    // In the first case 3 - 5 would give -2, so the balance stops at 0 while the event still says
    // 5. A report needs both a tag and an amount other than zero.
    const Case cases[] = {
        {3, -5, "NARRATIVE_pool", 0, {"spend GEM NARRATIVE_pool 5"}},  // the asked amount is reported
        {20, 10, "IAP_ gems pack", 30, {"earn GEM IAP_gemspack 10"}},  // blanks leave the tag
        {20, -5, "", 15, {}},                                          // no tag, no report
        {20, 0, "INBOX", 20, {}},
    };
    for (const Case& c : cases) {
        Save().SetGems(c.balance);
        // Setting the starting balance is announced too, so the list is cleared after it and holds
        // just what GemsAdd causes.
        gemAnnouncements.clear();
        const auto before = CurrencyEvents().size();
        Save().GemsAdd(c.add, c.tag);
        EXPECT_EQ(Save().Gems(), c.after) << c.add << " to " << c.balance;
        EXPECT_EQ(gemAnnouncements, c.add == 0 ? std::vector<int>{} : std::vector<int>{c.after});
        const Events all = CurrencyEvents();
        // Events from earlier cases stay in the list, so the comparison starts at the length noted
        // before the call.
        EXPECT_EQ(Events(all.begin() + static_cast<long>(before), all.end()), c.events) << c.add;
    }
}

TEST_F(WalletGemsTest, APriceIsPaidAndSavedAtOnceWhenTheBalanceCoversIt) {
    int successes = 0, failures = 0;
    // The balance of 20 covers 15, so 5 remain and the success callback has run by the time the
    // call returns, with no store shown.
    Save().TryConsumeGems(
        15, "S01_V01_E02_CHOICE00001", [&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(Save().Gems(), 5);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(Save().dirty) << "saved";
    EXPECT_FALSE(gametest::StoreShowing());
    EXPECT_EQ(CurrencyEvents(), Events{"spend GEM S01_V01_E02_CHOICE00001 15"});

    // No failure callback is passed here, so that argument may be left out.
    Save().TryConsumeGems(-10, "odd", [&] { ++successes; });  // a negative price is free, never a credit
    EXPECT_EQ(Save().Gems(), 5);
    EXPECT_EQ(successes, 2);
}

TEST_F(WalletGemsTest, ShortOfGemsTheStoreOpensAndItsClosingPaysOrFails) {
    struct Case {
        const char* what;
        int boughtInStore;
        int gemsAfter, successes, failures;
        Events events;
    };
    // First case: 20 + 50 bought = 70, less the price of 25 leaves 45. In the second the balance
    // is still 20 at closing, so nothing is taken and the failure callback runs.
    const Case cases[] = {
        {"topped up in the store", 50, 45, 1, 0, {"spend GEM NARRATIVE_dress 25"}},
        {"still short", 0, 20, 0, 1, {}},
    };
    for (const Case& c : cases) {
        Save().SetGems(20);
        int successes = 0, failures = 0;
        const auto before = CurrencyEvents().size();
        Save().TryConsumeGems(
            25, "NARRATIVE_dress", [&] { ++successes; }, [&] { ++failures; });
        ASSERT_TRUE(gametest::StoreShowing()) << c.what;
        EXPECT_EQ(successes + failures, 0) << c.what << ": nothing until the store closes";
        // The empty tag keeps this credit out of the events, which leaves the payment as the one
        // that can appear.
        Save().GemsAdd(c.boughtInStore, "");
        gametest::CloseStore(engine);
        EXPECT_EQ(Save().Gems(), c.gemsAfter) << c.what;
        EXPECT_EQ(successes, c.successes) << c.what;
        EXPECT_EQ(failures, c.failures) << c.what;
        const Events all = CurrencyEvents();
        EXPECT_EQ(Events(all.begin() + static_cast<long>(before), all.end()), c.events) << c.what;
    }
}

TEST_F(WalletGemsTest, WithTheStoreAlreadyOpenTheCallerHearsNothing) {
    PopupStore::Show({});
    int calls = 0;
    // Both callbacks raise the same counter, so 0 shows that neither ran, even after the store has
    // closed.
    Save().TryConsumeGems(
        25, "x", [&] { ++calls; }, [&] { ++calls; });
    gametest::CloseStore(engine);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Save().Gems(), 20);
}

TEST_F(WalletGemsTest, TheStoreClosingAfterTheSaveIsGoneFailsWithoutTouchingIt) {
    int failures = 0;
    Save().TryConsumeGems(25, "x", {}, [&] { ++failures; });
    // The save must be gone before the store closes, so the order of these steps matters: the
    // waiting payment then has no balance to look at and has to report failure.
    LoseCoreObject();
    engine.StepFrame();
    gametest::CloseStore(engine);
    EXPECT_EQ(failures, 1);
}

TEST_F(WalletGemsTest, ThePayerFlagIsSetByAnEarlierPurchaseAndNeverCleared) {
    EXPECT_FALSE(Save().Payer()) << "no catalogue: no earlier purchase can be found";
    // The empty id is in the catalogue on purpose: joined to the prefix it gives the key
    // "purchased_", which is set to 1 below and must still not make a payer.
    App::ShopConfig()->catalogue.emplace().inapps = {"", "gems_small", "gems_large"};
    engine::prefs::Shared().SetInt("purchased_", 1);  // an empty product id never counts
    // The key exists but its count is 0, so the presence of a key is not enough.
    engine::prefs::Shared().SetInt("purchased_gems_small", 0);
    EXPECT_FALSE(Save().Payer());
    engine::prefs::Shared().SetInt("purchased_gems_large", 2);
    EXPECT_TRUE(Save().Payer());
    EXPECT_EQ(Save().dictToUpload["/status/payer"], "1") << "found purchases set the flag";

    // With the preference gone the answer can come just from the flag stored in the save by the
    // previous read.
    engine::prefs::Shared().DeleteKey("purchased_gems_large");
    EXPECT_TRUE(Save().Payer());
}

}  // namespace
