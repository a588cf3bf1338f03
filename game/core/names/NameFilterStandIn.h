#pragma once
// The embedded stand-in of the makers' name filter, so that the game runs without their
// servers: a web client that answers GETs of Settings::StandInNameFilter + "/nameFilter"
// itself on the next Poll, like a network would: the "text" query with every word of a
// small built-in list (in any letter case, also inside longer words) turned into stars.
// Every other address goes to the client inside it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/WebRequest.h"

class NameFilterStandIn final : public engine::web::Client {
public:
    explicit NameFilterStandIn(std::unique_ptr<engine::web::Client> inner);

    std::shared_ptr<engine::web::Request> Get(std::string url, const engine::web::Limits& limits) override;
    void Poll() override;

    // The filtered form of a name, as the stand-in answers it.
    static std::string Filter(std::string_view name);

private:
    std::unique_ptr<engine::web::Client> inner;
    std::vector<std::shared_ptr<engine::web::Request>> waiting;
};
