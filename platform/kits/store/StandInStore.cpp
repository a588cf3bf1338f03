/*
 * Sells from an in-memory listing and keeps paid purchases in a JSON file. Purchase writes the
 * transaction through Record before the listener is told, FinishTransaction flips its state, and
 * Initialize queues whatever is still marked purchased through Deliver. Initialize has to come
 * first, since it supplies both the listing and the listener that the other calls rely on.
 */
#include "kits/store/StandInStore.h"

#include "engine/log/Log.h"
#include "kits/internal/JsonFiles.h"
#include "kits/internal/RandomId.h"

namespace kits {
namespace {

using detail::Json;

constexpr const char* kTransactions = "transactions";
constexpr const char* kPurchased = "purchased";
constexpr const char* kFinished = "finished";

// The file's list, or an empty one; entries of another shape are kept as they are.
Json& TransactionsOf(Json& document) {
    // A document of another shape is rebuilt in place, so callers can append or loop without
    // checking it.
    if (!document.is_object()) document = Json::object();
    Json& list = document[kTransactions];
    if (!list.is_array()) list = Json::array();
    return list;
}

std::string TextOf(const Json& entry, const char* member) {
    // A wrong shape or type reads as empty text, which matches no state, so odd entries are
    // skipped instead of throwing.
    if (!entry.is_object()) return {};
    const auto it = entry.find(member);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void StandInStore::Initialize(const StoreConfig& config, StoreListener newListener) {
    listing.clear();
    // If an id is listed twice, the later entry wins.
    for (const StoreProduct& product : config.listing) listing[product.productId] = product;
    listener = std::move(newListener);
    initialized = true;
    const auto document = detail::ReadJsonFile(file);
    if (!document || !document->is_object() || !document->contains(kTransactions)) return;
    for (const Json& entry : document->at(kTransactions)) {
        if (TextOf(entry, "state") != kPurchased) continue;
        Deliver({TextOf(entry, "transactionId"), TextOf(entry, "productId"), TransactionState::Purchased});
    }
}

void StandInStore::QueryProducts(const std::vector<std::string>& productIds,
                                 std::function<void(const std::vector<StoreProduct>&)> done) {
    Answer(StoreOperation::Query, [this, productIds, done = std::move(done)](bool failed) {
        std::vector<StoreProduct> found;
        for (const std::string& id : productIds) {
            const auto it = listing.find(id);
            // A failed query still answers, with an empty list; a listed id asked for twice is
            // returned twice.
            if (!failed && it != listing.end()) found.push_back(it->second);
        }
        if (done) done(found);
    });
}

void StandInStore::Purchase(const std::string& productId) {
    Answer(StoreOperation::Purchase, [this, productId](bool failed) {
        // Starts as Failed, so a refused answer, a missing Initialize and an unlisted id need no
        // branch of their own.
        StoreTransaction transaction{"T" + detail::RandomId(16), productId, TransactionState::Failed};
        if (!failed && initialized && listing.count(productId)) {
            transaction.state = buyerCancels ? TransactionState::Cancelled : TransactionState::Purchased;
        }
        // Paid means owed: recorded before the game hears of it, so a crash cannot lose it.
        if (transaction.state == TransactionState::Purchased && !Record(transaction.transactionId, productId))
            transaction.state = TransactionState::Failed;
        if (listener) listener(transaction);
    });
}

void StandInStore::FinishTransaction(const std::string& transactionId) {
    detail::UpdateJsonFile(file, [&](Json& document) {
        for (Json& entry : TransactionsOf(document)) {
            // Only a purchased entry matches, so finishing the same id twice, or an unknown one,
            // marks nothing.
            if (TextOf(entry, "transactionId") != transactionId || TextOf(entry, "state") != kPurchased)
                continue;
            entry["state"] = kFinished;
            return true;
        }
        return false;
    });
}

void StandInStore::Deliver(StoreTransaction transaction) {
    // The listener is looked up when the queued call runs, so one set by another Initialize before
    // then is the one that hears it.
    Later([this, transaction = std::move(transaction)] {
        if (listener) listener(transaction);
    });
}

bool StandInStore::Record(const std::string& transactionId, const std::string& productId) {
    const bool written = detail::UpdateJsonFile(file, [&](Json& document) {
        TransactionsOf(document).push_back(
            Json{{"transactionId", transactionId}, {"productId", productId}, {"state", kPurchased}});
        return true;
    });
    if (!written) engine::log::Warning("kits: the store cannot record a purchase; it is not charged");
    return written;
}

}  // namespace kits
