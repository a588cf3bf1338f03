#include "game/core/time/TimeServiceStandIn.h"

#include "engine/web/Address.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"

TimeServiceStandIn::TimeServiceStandIn(std::unique_ptr<engine::web::Client> inner)
    : inner(std::move(inner)) {}

std::shared_ptr<engine::web::Request> TimeServiceStandIn::Get(std::string url,
                                                              const engine::web::Limits& limits) {
    const std::string_view address = engine::web::address::WithoutQuery(url);
    if (!address.starts_with(Settings::StandInTimeService)) return inner->Get(std::move(url), limits);
    auto request = NewRequest(std::move(url), limits);
    waiting.push_back(request);
    return request;
}

void TimeServiceStandIn::Poll() {
    auto answering = std::move(waiting);
    waiting.clear();
    for (const auto& request : answering) {
        if (Abandoned(request)) continue;
        const std::string_view path =
            engine::web::address::WithoutQuery(request->Url()).substr(Settings::StandInTimeService.size());
        if (path == "/mm") {
            Finish(*request, {engine::web::Outcome::Success,
                              200,
                              R"({"time":")" + std::to_string(NetworkTime::DeviceMS()) + R"("})",
                              {}});
        } else {
            Finish(*request,
                   engine::web::Response::Failure(engine::web::Outcome::HttpError, "not found", 404));
        }
    }
    inner->Poll();
}
