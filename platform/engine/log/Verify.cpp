#include "engine/log/Verify.h"

#include <cstdlib>
#include <string>

#include "engine/log/LogOnce.h"

namespace engine::log {

void VerifyFailed(const char* check, std::source_location where) {
    const std::string line =
        std::string(check) + " failed at " + where.file_name() + ":" + std::to_string(where.line());
    if (DiagnosticsEnabled()) {
        Error(line);
        std::abort();
    }
    WriteOnce(LogLevel::Error, line, where);
}

}  // namespace engine::log
