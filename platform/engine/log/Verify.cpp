/*
 * Reports a failed check: with diagnostics on it logs and aborts, otherwise it logs once per file
 * and line and returns.
 */
#include "engine/log/Verify.h"

#include <cstdlib>
#include <string>

#include "engine/log/LogOnce.h"

namespace engine::log {

void VerifyFailed(const char* check, const char* file, unsigned line) {
    const std::string text = std::string(check) + " failed at " + file + ":" + std::to_string(line);
    if (DiagnosticsEnabled()) {
        Error(text);
        std::abort();
    }
    WriteOnce(LogLevel::Error, text, {file, line});
}

}  // namespace engine::log
