#pragma once
// Stand-in store: it sells what its config lists, and the buyer pays unless set to cancel.
// A purchase set to Fail reports "failed"; one set to NeverAnswer is lost (no transaction
// ever comes, as when the store app dies mid-payment); an unknown product, or a purchase
// before Initialize, fails. Paid transactions are kept in this install's device folder:
//   store-transactions.json
//     {"transactions": [{"transactionId": "...", "productId": "...",
//                        "state": "purchased" | "finished"}]}
// replaced atomically; finished ones stay, marked "finished". Every "purchased" one is
// delivered again after each Initialize.
#include <filesystem>
#include <map>
#include <string>

#include "kits/Faults.h"
#include "kits/store/Store.h"

namespace kits {

enum class StoreOperation {
    Query,     // Fail: no products; NeverAnswer: the list never comes
    Purchase,  // Fail: "failed"; NeverAnswer: the purchase is lost
};

class StandInStore final : public Store, public FaultInjection<StoreOperation> {
public:
    StandInStore(Dispatcher& dispatcher, std::filesystem::path file)
        : FaultInjection(dispatcher), file(std::move(file)) {}

    void Initialize(const StoreConfig& config, StoreListener listener) override;
    void QueryProducts(const std::vector<std::string>& productIds,
                       std::function<void(const std::vector<StoreProduct>&)> done) override;
    void Purchase(const std::string& productId) override;
    void FinishTransaction(const std::string& transactionId) override;

    // The buyer backs out of every purchase (default: pays).
    void SetBuyerCancels(bool cancels) { buyerCancels = cancels; }
    bool IsInitialized() const { return initialized; }
    const std::filesystem::path& File() const { return file; }

private:
    void Deliver(StoreTransaction transaction);
    bool Record(const std::string& transactionId, const std::string& productId);

    std::filesystem::path file;
    std::map<std::string, StoreProduct> listing;
    StoreListener listener;
    bool initialized = false;
    bool buyerCancels = false;
};

}  // namespace kits
