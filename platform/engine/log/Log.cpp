/*
 * Filters each line by level and build, then hands it to one replaceable sink, which writes to
 * stderr until SetSink changes it.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace engine::log {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// The length is passed explicitly because a string_view need not end in a null character.
void WriteToStderr(LogLevel level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Sink& CurrentSink() {
    static Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

// An empty sink selects stderr, since calling an empty std::function would throw.
void SetSink(Sink sink) {
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
}
void ResetSink() {
    CurrentSink() = WriteToStderr;
}

bool DiagnosticsEnabled() {
#ifdef MARIVANE_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

void Write(LogLevel level, std::string_view message) {
    // Dropped lines never reach a replaced sink either.
    if (level != LogLevel::Error && !DiagnosticsEnabled()) return;
    CurrentSink()(level, message);
}

}  // namespace engine::log
