/*
 * Writes each requested support screen to the record file as a line, once Install has been called.
 */
#include "kits/support/StandInSupportDesk.h"

#include "engine/log/Log.h"
#include "kits/internal/JsonFiles.h"

namespace kits {

void StandInSupportDesk::Install(const SupportConfig& config) {
    // Missing account values only warn; the desk still counts as installed.
    if (config.apiKey.empty() || config.domain.empty()) {
        engine::log::Warning("kits: support desk installed without its account values");
    }
    installed = true;
}

void StandInSupportDesk::Open(const char* screen, const nlohmann::ordered_json& options) {
    if (!installed) {
        engine::log::Warning("kits: support desk screen asked for before the install");
        return;
    }
    // Options that are not an object, such as null, are recorded as {}.
    detail::AppendJsonLine(recordFile, {{"screen", screen},
                                        {"options", options.is_object() ? options : detail::Json::object()}});
}

}  // namespace kits
