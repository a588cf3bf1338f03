#pragma once
// One small logger for the whole program. Debug builds print diagnostics;
// release builds print only errors. Never log a secret, token or pass phrase.
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {

// Where lines go; tests replace it to read what was logged. Default: stderr.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
void ResetSink();

bool DiagnosticsEnabled();  // true in debug builds
void Write(LogLevel level, std::string_view message);

inline void Debug(std::string_view m) {
    Write(LogLevel::Debug, m);
}
inline void Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
inline void Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
inline void Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

}  // namespace log
}  // namespace engine
