#include "kits/Kits.h"

#include <memory>

#include "engine/files/Folders.h"

namespace kits {

Kits::Kits(const Options& options)
    : backend(dispatcher, options.cloudFolder, options.deviceFolder, options.clock),
      socialLogin(dispatcher, options.cloudFolder / "social" / "account.json",
                  options.deviceFolder / "social-session.json"),
      gamesSignIn(dispatcher, options.cloudFolder / "games" / "account.json",
                  options.deviceFolder / "games-session.json"),
      ads(dispatcher),
      attribution(dispatcher, options.cloudFolder / "attribution" / "events.jsonl", options.clock),
      supportDesk(options.deviceFolder / "support-desk.jsonl"),
      notifications(options.deviceFolder / "notifications.json", options.clock),
      shareSheet(options.deviceFolder / "share-sheet.jsonl"),
      store(dispatcher, options.deviceFolder / "store-transactions.json") {}

namespace {

std::unique_ptr<Kits>& CurrentSlot() {
    static std::unique_ptr<Kits> current;
    return current;
}

}  // namespace

Kits& Current() {
    auto& current = CurrentSlot();
    if (!current) {
        current = std::make_unique<Kits>(
            Options{engine::folders::Cloud(), engine::folders::PersistentData() / "kits", SystemClock()});
    }
    return *current;
}

void Poll() {
    Current().Poll();
}

void ResetCurrentForTests(const Options& options) {
    // The new kits are built before the old ones are destroyed. References obtained earlier from
    // Current then dangle, and answers still pending in the old dispatcher are dropped.
    CurrentSlot() = std::make_unique<Kits>(options);
}

}  // namespace kits
