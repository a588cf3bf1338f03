/*
 * Collects the registered resets in one process-wide list, leaving out empty functions, which
 * would throw when called.
 */
#include "engine/core/TestReset.h"

#include <vector>

namespace engine {
namespace {

// Built on first use, so static TestReset objects can register in any initialization order.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

TestReset::TestReset(std::function<void()> reset) {
    if (reset) Resets().push_back(std::move(reset));
}

void TestReset::RunAll() {
    for (std::size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

}  // namespace engine
