#pragma once
// Delivers the kits' answers on later frames, as a network would. A stand-in that takes a
// request posts its answer here; Poll(), once per frame, runs the answers that are due.
// An answer never runs inside the call that posted it: the earliest is the next Poll.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kits {

class Dispatcher {
public:
    // Runs `delivery` on the `frames`-th Poll from now (at least the next one).
    void Post(int frames, std::function<void()> delivery);

    // Runs every due delivery in the order it was posted. Deliveries posted while it runs
    // wait for a later Poll. Calling Poll from inside a delivery is a misuse and does nothing.
    void Poll();

    std::size_t Pending() const { return pending.size(); }

private:
    struct Entry {
        std::uint64_t duePoll;
        std::function<void()> delivery;
    };
    std::vector<Entry> pending;
    std::uint64_t polls = 0;
    bool polling = false;
};

}  // namespace kits
