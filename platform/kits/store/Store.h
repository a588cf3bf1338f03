#pragma once
// The in-app store kit: started once with its config and a listener, it lists the prices of
// the product ids asked for and sells them. Every purchase ends in one transaction that
// reaches the listener on a later frame: purchased, cancelled by the buyer, or failed. A
// purchased transaction stays owed until the game finishes it; one not finished is
// delivered again after the next Initialize, as real stores do, so a purchase paid while
// the game was closing is never lost. The kit knows no product of its own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kits {

struct StoreProduct {
    std::string productId;
    std::string priceText;         // as the store shows it: "$4.99"
    std::int64_t priceMicros = 0;  // the amount in millionths of the currency unit
    std::string currency;          // ISO 4217 code: "USD"
};

struct StoreConfig {
    std::vector<StoreProduct> listing;  // what the stand-in sells; a real store has its own
};

enum class TransactionState {
    Purchased,  // paid: credit it, then FinishTransaction
    Cancelled,  // the buyer backed out
    Failed,     // the store could not sell it (unknown product, payment refused)
};

struct StoreTransaction {
    std::string transactionId;
    std::string productId;
    TransactionState state = TransactionState::Failed;
};

using StoreListener = std::function<void(const StoreTransaction&)>;

class Store {
public:
    virtual ~Store() = default;

    virtual void Initialize(const StoreConfig& config, StoreListener listener) = 0;
    // The known products among the ids, in the order asked; unknown ids are left out.
    virtual void QueryProducts(const std::vector<std::string>& productIds,
                               std::function<void(const std::vector<StoreProduct>&)> done) = 0;
    virtual void Purchase(const std::string& productId) = 0;
    // The purchase has been credited: it is never delivered again.
    virtual void FinishTransaction(const std::string& transactionId) = 0;
};

}  // namespace kits
