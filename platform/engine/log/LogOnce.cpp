/*
 * Remembers each call site in a set and passes on only its first line, even if later messages
 * differ.
 */
#include "engine/log/LogOnce.h"

#include <set>
#include <string_view>
#include <utility>

#include "engine/core/TestReset.h"

namespace engine::log {
namespace {

using Site = std::pair<std::string_view, unsigned>;

std::set<Site>& Written() {
    static std::set<Site> written;
    return written;
}

TestReset reset{[] { Written().clear(); }};

}  // namespace

void WriteOnce(LogLevel level, std::string_view message, CallSite where) {
    // The site is recorded before Write filters by level.
    if (Written().emplace(where.file, where.line).second) Write(level, message);
}

}  // namespace engine::log
