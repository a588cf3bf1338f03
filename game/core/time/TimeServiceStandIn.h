#pragma once
// The embedded stand-in of the makers' time service, so that the game runs without their
// servers: a web client that answers GETs of Settings::StandInTimeService + "/mm" itself,
// in the service's own form ({"time": "<device Unix ms as text>"}) on the next Poll, like
// a network would, and hands every other address to the real client inside it.
// Start-up installs it in the shared client; with the time-service setting pointing at a
// real server, requests simply pass through.
#include <memory>
#include <vector>

#include "engine/web/WebRequest.h"

class TimeServiceStandIn final : public engine::web::Client {
public:
    explicit TimeServiceStandIn(std::unique_ptr<engine::web::Client> inner);

    std::shared_ptr<engine::web::Request> Get(std::string url, const engine::web::Limits& limits) override;
    void Poll() override;

private:
    std::unique_ptr<engine::web::Client> inner;
    std::vector<std::shared_ptr<engine::web::Request>> waiting;
};
