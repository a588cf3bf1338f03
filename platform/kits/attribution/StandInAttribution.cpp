#include "kits/attribution/StandInAttribution.h"

#include "engine/log/Log.h"
#include "kits/internal/JsonFiles.h"

namespace kits {

StandInAttribution::StandInAttribution(std::filesystem::path logFile, Clock clock)
    : logFile(std::move(logFile)), clock(std::move(clock)) {}

void StandInAttribution::Start(const AttributionStart& start) {
    if (started) {
        engine::log::Debug("kits: attribution already started");
        return;
    }
    if (start.devKey.empty()) engine::log::Warning("kits: attribution started without a developer key");
    started = true;
    detail::AppendJsonLine(logFile, {{"type", "start"},
                                     {"time", clock()},
                                     {"customerUserId", start.customerUserId},
                                     {"collectAdvertisingId", start.collectAdvertisingId},
                                     {"debug", start.debug}});
    for (const auto& event : held) Record(event.name, event.values);
    held.clear();
}

void StandInAttribution::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    if (!started) {
        held.push_back({std::string(name), values});
        return;
    }
    Record(name, values);
}

void StandInAttribution::Record(std::string_view name, const std::map<std::string, std::string>& values) {
    detail::AppendJsonLine(logFile,
                           {{"type", "event"}, {"time", clock()}, {"name", name}, {"values", values}});
}

}  // namespace kits
