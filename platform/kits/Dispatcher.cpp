/*
 * Stamps each posted entry with the poll it falls due on, so Poll only compares counters.
 */
#include "kits/Dispatcher.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace kits {

void Dispatcher::Post(int frames, std::function<void()> delivery) {
    if (!delivery) return;
    // With polls at 5, frames of 0 or 1 gives poll 6, and 3 gives poll 8.
    pending.push_back({polls + static_cast<std::uint64_t>(std::max(1, frames)), std::move(delivery)});
}

void Dispatcher::Poll() {
    if (polling) {
        engine::log::Warning("kits: Poll called from inside a delivery; ignored");
        return;
    }
    ++polls;
    std::vector<std::function<void()>> due;
    std::vector<Entry> later;
    for (auto& entry : pending) {
        if (entry.duePoll <= polls) {
            due.push_back(std::move(entry.delivery));
        } else {
            later.push_back(std::move(entry));
        }
    }
    // Settled before any delivery runs, because a delivery may post and so change pending.
    pending = std::move(later);

    polling = true;
    // Clears the flag even when a delivery throws; otherwise every later Poll would be ignored.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{polling};
    for (auto& delivery : due) delivery();
}

}  // namespace kits
