#pragma once
// Log lines for misuse found on paths that run every frame (updates, animation steps,
// drawing): each call site writes its line the first time only, so that a fault shows
// once instead of once a frame. The test reset forgets which sites have written.
// The call site comes from the compiler's location builtins (clang 14 has no
// std::source_location with this standard library).
#include <string_view>

#include "engine/log/Log.h"

namespace engine::log {

// A place in the source; `file` is a literal that lives as long as the program.
struct CallSite {
    const char* file;
    unsigned line;
};

// As Write, but only the first call from `where` writes.
void WriteOnce(LogLevel level, std::string_view message, CallSite where);

inline void DebugOnce(std::string_view m, const char* file = __builtin_FILE(),
                      unsigned line = __builtin_LINE()) {
    WriteOnce(LogLevel::Debug, m, {file, line});
}
inline void ErrorOnce(std::string_view m, const char* file = __builtin_FILE(),
                      unsigned line = __builtin_LINE()) {
    WriteOnce(LogLevel::Error, m, {file, line});
}

}  // namespace engine::log
