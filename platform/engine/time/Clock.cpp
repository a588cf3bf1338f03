#include "engine/time/Clock.h"

#include <chrono>
#include <thread>

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::WaitUntil(double time) {
    const double wait = time - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
