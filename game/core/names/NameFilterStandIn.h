#pragma once
// The embedded stand-in of the makers' name filter, so that the game runs without their
// servers: it answers GETs of Settings::StandInNameFilter + "/nameFilter" itself: the "text" query with every
// word of a small built-in list (in any letter case, also inside longer words) turned into stars. Every other
// address goes to the client inside it.
#include <string>
#include <string_view>

#include "engine/web/LocalService.h"

class NameFilterStandIn final : public engine::web::LocalService {
public:
    explicit NameFilterStandIn(std::unique_ptr<engine::web::Client> inner);

    // The filtered form of a name, as the stand-in answers it.
    static std::string Filter(std::string_view name);

private:
    std::optional<engine::web::Response> Answer(std::string_view path, std::string_view url) override;
};
