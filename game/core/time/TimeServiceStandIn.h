#pragma once
// The embedded stand-in of the makers' time service, so that the game runs without their
// servers: it answers GETs of Settings::StandInTimeService + "/mm" itself, in the
// service's own form ({"time": "<device Unix ms as text>"}), and hands every other address
// to the real client inside it. Start-up installs it in the shared client; with the
// time-service setting pointing at a real server, requests simply pass through.
#include "engine/web/LocalService.h"

class TimeServiceStandIn final : public engine::web::LocalService {
public:
    explicit TimeServiceStandIn(std::unique_ptr<engine::web::Client> inner);

private:
    std::optional<engine::web::Response> Answer(std::string_view path, std::string_view url) override;
};
