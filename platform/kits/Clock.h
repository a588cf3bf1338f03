#pragma once
// Wall-clock time as the kits see it, in epoch seconds. Tests inject their own value so
// that cache expiry and notification times need no real waiting.
#include <cstdint>
#include <functional>

namespace kits {

using Clock = std::function<std::int64_t()>;

Clock SystemClock();

}  // namespace kits
