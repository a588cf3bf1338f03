#include "engine/log/LogOnce.h"

#include <cstdint>
#include <set>
#include <tuple>

#include "engine/core/TestReset.h"

namespace engine::log {
namespace {

// file_name() points at a string that lives as long as the program.
using Site = std::tuple<std::string_view, std::uint_least32_t, std::uint_least32_t>;

std::set<Site>& Written() {
    static std::set<Site> written;
    return written;
}

TestReset reset{[] { Written().clear(); }};

}  // namespace

void WriteOnce(LogLevel level, std::string_view message, std::source_location where) {
    if (Written().emplace(where.file_name(), where.line(), where.column()).second) Write(level, message);
}

}  // namespace engine::log
