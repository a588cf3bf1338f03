/*
 * Turns analytics calls into JSON lines appended to one log file, each stamped with the clock's
 * time and the user signed in at the moment of the call. Events pass the collection switch and a
 * name check first; a bad event name drops the event, while a bad parameter name loses only that
 * parameter.
 */
#include "kits/backend/StandInAnalytics.h"

#include <cctype>

#include "engine/log/Log.h"
#include "kits/backend/Auth.h"
#include "kits/internal/JsonFiles.h"

namespace kits {
using detail::Json;

namespace {

// Accepts 1 to 40 characters, a letter first, then letters, digits or underscores: "session_start"
// passes, "2nd_run" fails on its first character. The unsigned char conversions matter because the
// cctype functions are undefined for negative values.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (const unsigned char c : name) {
        if (!std::isalnum(c) && c != '_') return false;
    }
    return true;
}

}  // namespace

StandInAnalytics::StandInAnalytics(const Auth& auth, std::filesystem::path logFile, Clock clock)
    : auth(auth), logFile(std::move(logFile)), clock(std::move(clock)) {}

void StandInAnalytics::SetCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
    // Written for both states, so the log shows where a gap in the events begins and ends.
    detail::AppendJsonLine(
        logFile,
        {{"type", "collection"}, {"time", clock()}, {"userId", auth.CurrentUserId()}, {"enabled", enabled}});
}

void StandInAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collectionEnabled) return;
    if (!IsValidName(name)) {
        engine::log::Warning("kits: analytics event with an invalid name dropped");
        return;
    }
    Json params = Json::object();
    for (const auto& parameter : parameters) {
        if (!IsValidName(parameter.name)) {
            engine::log::Warning("kits: analytics parameter with an invalid name left out");
            continue;
        }
        // Each alternative keeps its own JSON type; a repeated parameter name overwrites the
        // earlier value.
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    detail::AppendJsonLine(logFile, {{"type", "event"},
                                     {"time", clock()},
                                     {"userId", auth.CurrentUserId()},
                                     {"name", name},
                                     {"params", std::move(params)}});
}

void StandInAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    detail::AppendJsonLine(logFile, {{"type", "userProperty"},
                                     {"time", clock()},
                                     {"userId", auth.CurrentUserId()},
                                     {"name", name},
                                     {"value", value}});
}

}  // namespace kits
