/*
 * Reads the system clock afresh on each call and truncates to whole seconds.
 */
#include "kits/Clock.h"

#include <chrono>

namespace kits {

Clock SystemClock() {
    return [] {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    };
}

}  // namespace kits
