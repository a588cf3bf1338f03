/*
 * Plays prepared answers through the same handles as a real client. Get picks the answer and
 * applies the body limit at once, but the result stays in the pending list until a Poll finds both
 * its delays over. Time is read only through Now(), which stays at 0 without a clock.
 */
#include "engine/web/FakeClient.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/web/Address.h"

namespace engine::web {

FakeAnswer FakeAnswer::Ok(std::string body) {
    return Status(200, std::move(body));
}

FakeAnswer FakeAnswer::Status(long statusCode, std::string body) {
    FakeAnswer answer;
    if (statusCode >= 200 && statusCode < 300) {
        answer.response.outcome = Outcome::Success;
        answer.response.statusCode = statusCode;
        answer.response.body = std::move(body);
    } else {
        answer.response = Response::Failure(Outcome::HttpError, "HTTP status " + std::to_string(statusCode),
                                            statusCode, std::move(body));
    }
    return answer;
}

FakeAnswer FakeAnswer::ConnectionFailure(std::string error) {
    FakeAnswer answer;
    answer.response = Response::Failure(Outcome::ConnectionError, std::move(error));
    return answer;
}

FakeAnswer FakeAnswer::DataFailure(std::string error) {
    FakeAnswer answer;
    answer.response = Response::Failure(Outcome::DataProcessingError, std::move(error), 200);
    return answer;
}

FakeAnswer FakeAnswer::Never() {
    FakeAnswer answer;
    // Both delays are set, so the answer is held back with or without a clock.
    answer.afterPolls = std::numeric_limits<int>::max();
    answer.afterSeconds = std::numeric_limits<double>::infinity();
    return answer;
}

// Callable only on a temporary or a moved answer, whose contents it moves into the result.
FakeAnswer FakeAnswer::After(int polls, double seconds) && {
    afterPolls = polls;
    afterSeconds = seconds;
    return std::move(*this);
}

FakeClient::FakeClient(std::function<double()> now) : now(std::move(now)) {}

FakeClient::~FakeClient() {
    for (auto& p : pending) Finish(*p.request, Response::Failure(Outcome::ConnectionError, "shut down"));
}

void FakeClient::Answer(std::string_view address, FakeAnswer answer) {
    answers[std::string(address::WithoutQuery(address))].push_back(std::move(answer));
}

std::shared_ptr<Request> FakeClient::Get(std::string url, const Limits& limits) {
    requested.push_back(url);
    // Stands when the address has no queue.
    FakeAnswer answer = FakeAnswer::ConnectionFailure();
    if (auto found = answers.find(address::WithoutQuery(url)); found != answers.end()) {
        auto& queue = found->second;
        answer = queue.front();
        // The last answer is never removed, so a queue that exists is never empty and front() is
        // valid. With 503 then 200 queued, the requests get 503, 200, 200 and so on.
        if (queue.size() > 1) queue.erase(queue.begin());
    }
    // A body of exactly maxBytes passes, as in the real client.
    if (answer.response.body.size() > limits.maxBytes)
        answer.response = Response::Failure(Outcome::DataProcessingError, "body over its limit",
                                            answer.response.statusCode);
    auto request = NewRequest(std::move(url), limits);
    pending.push_back({request, std::move(answer), Now(), 0});
    return request;
}

void FakeClient::Poll() {
    double time = Now();
    for (auto& p : pending) {
        if (Abandoned(p.request)) continue;
        ++p.polls;
        double elapsed = time - p.startedAt, timeout = p.request->Limits().timeoutSeconds;
        // Decided from the planned delay, not the time passed, so a late Poll cannot change the
        // ending. With a time-out of 5 s, an answer due at 4 s is delivered even if the next Poll
        // comes at 6 s, while one due at 5 s times out.
        bool timesOut = now && timeout > 0 && p.answer.afterSeconds >= timeout;
        if (!timesOut && p.polls >= p.answer.afterPolls && elapsed >= p.answer.afterSeconds) {
            Finish(*p.request, p.answer.response);
        } else if (timesOut && elapsed >= timeout) {
            Finish(*p.request, Response::Failure(Outcome::ConnectionError, "timed out"));
        } else {
            // Linear progress over the delay that is being counted.
            double fraction = std::isfinite(p.answer.afterSeconds) && p.answer.afterSeconds > 0
                                  ? elapsed / p.answer.afterSeconds
                                  : double(p.polls) / p.answer.afterPolls;
            fraction = std::clamp(fraction, 0.0, 1.0);
            auto bytes = static_cast<std::uint64_t>(fraction * double(p.answer.response.body.size()));
            SetProgress(*p.request, {fraction, bytes});
        }
    }
    // Removes the requests finished above along with those aborted or released.
    std::erase_if(pending, [](const Pending& p) { return Abandoned(p.request); });
}

}  // namespace engine::web
