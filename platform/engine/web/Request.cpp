/*
 * Keeps the handles' state and one count of unfinished requests. NewRequest adds one, and
 * whichever comes first of Finish, Abort or the destructor takes it off, with done guarding
 * against a second time. The count has no lock.
 */
#include "engine/web/WebRequest.h"

namespace engine::web {
namespace {

std::size_t inFlight = 0;

}  // namespace

Response Response::Failure(Outcome outcome, std::string error, long statusCode, std::string body) {
    Response response;
    response.outcome = outcome;
    response.statusCode = statusCode;
    response.body = std::move(body);
    response.error = std::move(error);
    return response;
}

Request::~Request() {
    if (!done) --inFlight;
}

void Request::Abort() {
    if (done) return;
    done = true;
    --inFlight;
    response = Response::Failure(Outcome::ConnectionError, "aborted");
}

std::size_t InFlight() {
    return inFlight;
}

std::shared_ptr<Request> Client::NewRequest(std::string url, const Limits& limits) {
    auto request = std::shared_ptr<Request>(new Request(std::move(url), limits));
    ++inFlight;
    return request;
}

void Client::SetProgress(Request& request, Progress progress) {
    if (!request.done) request.progress = progress;
}

void Client::Finish(Request& request, Response response) {
    // The first ending stands, so a late result cannot replace an abort.
    if (request.done) return;
    request.done = true;
    --inFlight;
    if (response.Succeeded()) request.progress = {1.0, response.body.size()};
    request.response = std::move(response);
}

bool Client::Abandoned(const std::shared_ptr<Request>& request) {
    // A count of 1 means only the client's own pointer is left, so a client must hold exactly one
    // per request.
    return request->done || request.use_count() == 1;
}

}  // namespace engine::web
