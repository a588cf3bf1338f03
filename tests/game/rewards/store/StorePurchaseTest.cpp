// Buying a pack through the store kit: nothing is credited before the store reports it
// paid; a cancelled or failed purchase credits nothing and awaits nothing; two purchases in
// flight each credit their own pack; a purchase paid while the game was closed is credited
// at the next start, once.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/Preferences.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/hub/App.h"
#include "game/rewards/store/ShopConfig.h"
#include "kits/internal/JsonFiles.h"
#include "support/WalletFixture.h"

// Buying is asynchronous: GrantPack starts a purchase, and the store's answer arrives while the
// engine steps its frames in Answer. The tests then compare the wallet, the preferences, the list
// of packs awaiting credit and the store's own transaction file, which must agree. Gems are
// measured as a gain over the balance noted in SetUp, after the wallet is ready. The redelivery
// test goes the other way: it writes a paid transaction to that file before the game starts and
// lets the start credit it.
class StorePurchaseTest : public gametest::WalletTest {
protected:
    ShopConfig& Shop() { return *App::ShopConfig(); }
    ShopConfig::ItemRef Pack(const char* key) { return Shop().Find(key); }
    void SetUp() override {
        WalletTest::SetUp();
        startingGems = Save().Gems();
        ShopConfig::OnPackGranted.Subscribe([this] { ++granted; });
    }
    int GemsGained() { return Save().Gems() - startingGems; }
    nlohmann::ordered_json Transactions() {
        // A file that can't be read becomes a JSON null. Indexing that null by a key gives null
        // again instead of throwing, so a test can ask is_null when no transaction was written.
        return kits::detail::ReadJsonFile(Kits().GetStore().File()).value_or(nullptr)["transactions"];
    }
    void Answer() { engine.StepFrames(3); }

    int startingGems = 0;
    int granted = 0;
};

TEST_F(StorePurchaseTest, APackIsCreditedOnlyOnceTheStoreReportsItPaidAndThenFinished) {
    Shop().GrantPack(Pack("gems_small"), "gems_small");
    EXPECT_EQ(GemsGained(), 0) << "a tap never credits by itself";
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(PreferenceFlags::Get("TAVO2_IAP_Purchased"));
    Answer();
    EXPECT_EQ(GemsGained(), 25);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(Save().Payer());
    EXPECT_TRUE(PreferenceFlags::Get("TAVO2_IAP_Purchased"));
    EXPECT_EQ(engine::prefs::Shared().GetInt("purchased_gems_small", 0), 1);
    ASSERT_EQ(Transactions().size(), 1u);
    EXPECT_EQ(Transactions()[0]["state"], "finished");
    EXPECT_EQ(Shop().FindInPending("gems_small"), nullptr) << "no longer awaiting credit";
}

TEST_F(StorePurchaseTest, ACancelledOrFailedPurchaseCreditsNothingAndLeavesNothingAwaiting) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "failed");
        Kits().GetStore().SetBuyerCancels(cancel);
        // The second round switches the buyer's cancelling off and the fault on, so each round has
        // exactly one reason to fail.
        Kits().GetStore().SetFault(kits::StoreOperation::Purchase,
                                   cancel ? kits::Fault::None : kits::Fault::Fail);
        Shop().GrantPack(Pack("gems_medium"), "gems_medium_sale");
        Answer();
        EXPECT_EQ(GemsGained(), 0);
        EXPECT_EQ(granted, 0);
        EXPECT_FALSE(Save().Payer());
        // The purchase awaits credit under the price id given to GrantPack, not under the pack's
        // key, so that id is the one looked up.
        EXPECT_EQ(Shop().FindInPending("gems_medium_sale"), nullptr);
        EXPECT_EQ(Shop().ChosenItem(), nullptr);
        EXPECT_TRUE(Transactions().is_null());
    }
}

TEST_F(StorePurchaseTest, TwoPurchasesInFlightEachCreditTheirOwnPack) {
    Shop().GrantPack(Pack("gems_small"), "gems_small");
    Shop().GrantPack(Pack("gems_large"), "gems_large");
    Answer();
    // The sum is 345. Crediting the last chosen pack twice would give 640.
    EXPECT_EQ(GemsGained(), 25 + 320) << "the first purchase is not taken for the pack chosen last";
    EXPECT_EQ(engine::prefs::Shared().GetInt("purchased_gems_small", 0), 1);
    EXPECT_EQ(engine::prefs::Shared().GetInt("purchased_gems_large", 0), 1);
    EXPECT_EQ(granted, 2);
}

// A returning player whose last purchase was paid while the game was closing.
class StoreRedeliveryTest : public gametest::WithFreshPreferences<GameTest> {};

TEST_F(StoreRedeliveryTest, APurchasePaidWhileTheGameWasClosedIsCreditedAtTheNextStartOnce) {
    const auto file = engine.Folder() / "data" / "kits" / "store-transactions.json";
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the game starts and reads it.
    std::ofstream(file)
        << R"({"transactions": [{"transactionId": "T1", "productId": "gems_large", "state": "purchased"}]})";

    StartIn("1_Launch");
    engine.StepFrames(5);
    ASSERT_TRUE(App::Game());
    const int gems = App::Game()->Gems();
    EXPECT_EQ(gems, 20 + 320) << "a new save's 20 and the pack's";
    EXPECT_TRUE(App::Game()->Payer());
    EXPECT_EQ(engine::prefs::Shared().GetInt("purchased_gems_large", 0), 1);
    EXPECT_EQ(kits::detail::ReadJsonFile(file).value()["transactions"][0]["state"], "finished");

    // The second start finds the transaction "finished" and the save at 340 gems. A second credit
    // would make it 660 and the counter 2.
    Relaunch();
    StartIn("1_Launch");
    engine.StepFrames(5);
    EXPECT_EQ(App::Game()->Gems(), gems) << "read back from the save, and nothing credited twice";
    EXPECT_TRUE(App::Game()->Payer());
    EXPECT_EQ(engine::prefs::Shared().GetInt("purchased_gems_large", 0), 1);
}
