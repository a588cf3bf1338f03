// The stand-in store: prices of the listed products, the three ends of a purchase, the
// transactions file, and a paid purchase delivered again until it is finished.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "KitsFixture.h"
#include "kits/internal/JsonFiles.h"

namespace kits::testing {
namespace {

// The price is given twice: as text to show, and in millionths of the currency unit, so $4.99 is
// 4'990'000.
const StoreConfig kListing{
    {{"gems_small", "$4.99", 4'990'000, "USD"}, {"gems_large", "$19.99", 19'990'000, "USD"}}};

class StoreKit : public KitsTest {
protected:
    StandInStore& Store() { return kits->GetStore(); }

    // Has to be called again after each Restart, because the new kits know neither the listing nor
    // the listener. What the store delivers is added to the list the tests read.
    void Start() {
        Store().Initialize(kListing, [this](const StoreTransaction& t) { received.push_back(t); });
    }
    // Turns each transaction into a short line such as "gems_small purchased", in the order of
    // delivery. A state that is neither Purchased nor Cancelled is written as failed.
    std::vector<std::string> States() {
        std::vector<std::string> states;
        for (const auto& t : received) {
            states.push_back(t.productId + (t.state == TransactionState::Purchased   ? " purchased"
                                            : t.state == TransactionState::Cancelled ? " cancelled"
                                                                                     : " failed"));
        }
        return states;
    }
    // Gives JSON null when there is nothing to read, so callers test for null or for an object and
    // need no optional.
    detail::Json FileJson() {
        return detail::ReadJsonFile(DeviceFile("store-transactions.json")).value_or(nullptr);
    }

    std::vector<StoreTransaction> received;
};

TEST_F(StoreKit, QueryAnswersTheListedProductsInTheOrderAskedOnALaterFrame) {
    Start();
    std::vector<StoreProduct> products;
    bool answered = false;
    Store().QueryProducts({"gems_large", "unknown", "gems_small"}, [&](const std::vector<StoreProduct>& p) {
        products = p;
        answered = true;
    });
    EXPECT_FALSE(answered);
    PollFrames(1);
    ASSERT_TRUE(answered);
    // The unknown product is left out of the answer without a gap, so gems_small moves up to index
    // 1.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].productId, "gems_large");
    EXPECT_EQ(products[1].priceText, "$4.99");
    EXPECT_EQ(products[1].priceMicros, 4'990'000);

    Store().SetFault(StoreOperation::Query, Fault::Fail);
    // The list still holds two products from the first query, so finding it empty proves that the
    // failed query did answer, with no products.
    Store().QueryProducts({"gems_small"}, [&](const std::vector<StoreProduct>& p) { products = p; });
    PollFrames(1);
    EXPECT_TRUE(products.empty());
}

TEST_F(StoreKit, APurchaseEndsInOneTransactionOnALaterFrame) {
    const struct {
        const char* what;
        const char* product;
        bool cancels;
        Fault fault;
        std::vector<std::string> states;
        bool recorded;
    } cases[] = {
        {"paid", "gems_small", false, Fault::None, {"gems_small purchased"}, true},
        {"cancelled", "gems_small", true, Fault::None, {"gems_small cancelled"}, false},
        {"failed", "gems_small", false, Fault::Fail, {"gems_small failed"}, false},
        {"lost", "gems_small", false, Fault::NeverAnswer, {}, false},
        {"unknown product", "gems_huge", false, Fault::None, {"gems_huge failed"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The paid case leaves an unfinished purchase behind. Without clearing the file and the
        // list before Start, the next case would be given that purchase again.
        std::filesystem::remove(DeviceFile("store-transactions.json"));
        received.clear();
        Start();
        Store().SetBuyerCancels(c.cancels);
        Store().SetFault(StoreOperation::Purchase, c.fault);
        Store().Purchase(c.product);
        EXPECT_TRUE(received.empty()) << "never inside the call";
        // One frame is enough for the answer; the two extra ones would bring out a transaction
        // delivered twice.
        PollFrames(3);
        EXPECT_EQ(States(), c.states);
        // Only a paid purchase is written to the file. When there is no file, the count is taken
        // as 0.
        EXPECT_EQ(FileJson().is_object() ? FileJson()["transactions"].size() : 0u, c.recorded ? 1u : 0u);
    }
}

TEST_F(StoreKit, APurchaseBeforeInitializeFails) {
    Store().Purchase("gems_small");
    // The failure is delivered on this frame, before Start sets a listener, and is not kept for
    // one that comes later.
    PollFrames(1);
    Start();
    PollFrames(1);
    EXPECT_TRUE(received.empty()) << "no listener was there to hear it, and nothing was paid";
    EXPECT_TRUE(FileJson().is_null());
}

TEST_F(StoreKit, AnUnfinishedPurchaseIsDeliveredAgainAfterEachStartUntilFinished) {
    Start();
    Store().Purchase("gems_small");
    Store().Purchase("gems_large");
    PollFrames(1);
    ASSERT_EQ(received.size(), 2u);
    // Transactions arrive in the order of purchase, so the first is gems_small and the second
    // gems_large, which stays unfinished.
    const std::string finished = received[0].transactionId, owed = received[1].transactionId;
    EXPECT_NE(finished, owed);
    Store().FinishTransaction(finished);

    Restart();
    received.clear();
    Start();
    // Start itself delivers nothing; the owed purchase comes on the next frame, like a new one.
    EXPECT_TRUE(received.empty());
    PollFrames(1);
    ASSERT_EQ(States(), std::vector<std::string>{"gems_large purchased"});
    // It comes back under its old transaction id, so a game can recognise a purchase it has
    // already seen.
    EXPECT_EQ(received[0].transactionId, owed);
    const detail::Json file = FileJson();
    EXPECT_EQ(file["transactions"][0]["state"], "finished") << "finished ones stay";
    EXPECT_EQ(file["transactions"][1]["state"], "purchased");

    Store().FinishTransaction(owed);
    // With both purchases finished, a new run has nothing left to deliver, though the file still
    // lists them.
    Restart();
    received.clear();
    Start();
    PollFrames(2);
    EXPECT_TRUE(received.empty());
}

TEST_F(StoreKit, ADamagedTransactionsFileIsSetAsideAndDeliversNothing) {
    // An empty name gives the device folder itself. It may not exist yet, and an ofstream would
    // not create it.
    std::filesystem::create_directories(DeviceFile(""));
    std::ofstream(DeviceFile("store-transactions.json")) << "{\"transactions\": [";
    Start();
    PollFrames(1);
    EXPECT_TRUE(received.empty());
    Store().Purchase("gems_small");
    PollFrames(1);
    EXPECT_EQ(States(), std::vector<std::string>{"gems_small purchased"});
    // The store works on after the damage: the new file is readable and holds this purchase alone.
    EXPECT_EQ(FileJson()["transactions"].size(), 1u);
}

}  // namespace
}  // namespace kits::testing
