#pragma once
// Log lines for misuse found on paths that run every frame (updates, animation steps,
// drawing): each call site writes its line the first time only, so that a fault shows
// once instead of once a frame. The test reset forgets which sites have written.
#include <source_location>
#include <string_view>

#include "engine/log/Log.h"

namespace engine::log {

// As Write, but only the first call from `where` writes.
void WriteOnce(LogLevel level, std::string_view message, std::source_location where);

inline void DebugOnce(std::string_view m, std::source_location where = std::source_location::current()) {
    WriteOnce(LogLevel::Debug, m, where);
}
inline void ErrorOnce(std::string_view m, std::source_location where = std::source_location::current()) {
    WriteOnce(LogLevel::Error, m, where);
}

}  // namespace engine::log
