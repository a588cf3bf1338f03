#include "engine/web/WebRequest.h"

namespace engine::web {

Response Response::Failure(Outcome outcome, std::string error, long statusCode, std::string body) {
    Response response;
    response.outcome = outcome;
    response.statusCode = statusCode;
    response.body = std::move(body);
    response.error = std::move(error);
    return response;
}

void Request::Abort() {
    if (done) return;
    done = true;
    response = Response::Failure(Outcome::ConnectionError, "aborted");
}

std::shared_ptr<Request> Client::NewRequest(std::string url, double timeoutSeconds) {
    return std::shared_ptr<Request>(new Request(std::move(url), timeoutSeconds));
}

void Client::SetProgress(Request& request, Progress progress) {
    if (!request.done) request.progress = progress;
}

void Client::Finish(Request& request, Response response) {
    if (request.done) return;
    request.done = true;
    if (response.Succeeded()) request.progress = {1.0, response.body.size()};
    request.response = std::move(response);
}

bool Client::Abandoned(const std::shared_ptr<Request>& request) {
    return request->done || request.use_count() == 1;
}

}  // namespace engine::web
