/*
 * Sorts requests by prefix in Get, and in Poll answers its own before polling the inner client.
 */
#include "engine/web/LocalService.h"

#include "engine/web/Address.h"

namespace engine::web {

LocalService::LocalService(std::string_view prefix, std::unique_ptr<Client> inner)
    : prefix(prefix), inner(std::move(inner)) {}

std::shared_ptr<Request> LocalService::Get(std::string url, const Limits& limits) {
    if (!address::WithoutQuery(url).starts_with(prefix)) return inner->Get(std::move(url), limits);
    auto request = NewRequest(std::move(url), limits);
    waiting.push_back(request);
    return request;
}

void LocalService::Poll() {
    // The list is taken out first, so a Get made from within Answer waits for the next Poll and
    // does not disturb this loop.
    auto answering = std::move(waiting);
    waiting.clear();
    for (const auto& request : answering) {
        if (Abandoned(request)) continue;
        // Get let only addresses with the prefix in, so the cut is within range.
        const std::string_view path = address::WithoutQuery(request->Url()).substr(prefix.size());
        std::optional<Response> answer = Answer(path, request->Url());
        Finish(*request,
               answer ? std::move(*answer) : Response::Failure(Outcome::HttpError, "not found", 404));
    }
    inner->Poll();
}

}  // namespace engine::web
