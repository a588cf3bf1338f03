/*
 * Answers the one path "/mm" with the device clock as JSON text and declines every other path,
 * which leaves those requests to the client given to the constructor.
 */
#include "game/core/time/TimeServiceStandIn.h"

#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"

TimeServiceStandIn::TimeServiceStandIn(std::unique_ptr<engine::web::Client> inner)
    : LocalService(Settings::StandInTimeService, std::move(inner)) {}

std::optional<engine::web::Response> TimeServiceStandIn::Answer(std::string_view path, std::string_view) {
    // Compared whole, so "/mm/" is not answered here.
    if (path != "/mm") return std::nullopt;
    return engine::web::Response{engine::web::Outcome::Success,
                                 200,
                                 R"({"time":")" + std::to_string(NetworkTime::DeviceMS()) + R"("})",
                                 {}};
}
