#pragma once
// A web client for tests: answers come from a table set up by the test, after a delay
// counted in Poll() calls and, when a clock is given, in seconds of that clock. With a
// clock, a request whose answer would come at or after its time-out ends as a
// connection error at the time-out instead, as the real client would; so does a body over
// the request's limit end it as a data error. Stalls are the real client's alone.
//
//   FakeClient web(clock);
//   web.Answer("https://time.example/mm", FakeAnswer::Ok(R"({"time":"1700000000000"})"));
//   web.Answer("https://cdn.example/pack", FakeAnswer::Status(503));   // first request
//   web.Answer("https://cdn.example/pack", FakeAnswer::Ok(bytes));     // every later one
#include <functional>
#include <map>
#include <vector>

#include "engine/web/WebRequest.h"

namespace engine::web {

struct FakeAnswer {
    Response response;
    int afterPolls = 1;       // delivered by this Poll() after the Get, at the earliest
    double afterSeconds = 0;  // and not before this long after the Get (needs the clock)

    static FakeAnswer Ok(std::string body);
    static FakeAnswer Status(long statusCode, std::string body = {});
    static FakeAnswer ConnectionFailure(std::string error = "cannot connect");
    static FakeAnswer DataFailure(std::string error = "cannot decode");
    static FakeAnswer Never();  // only a time-out or Abort ends the request

    FakeAnswer After(int polls, double seconds = 0) &&;  // Ok("x").After(3) or .After(1, 4.0)
};

class FakeClient final : public Client {
public:
    // `now` gives seconds on any scale (a fake game clock); without it, only Poll
    // counts delay answers and no request ever times out.
    explicit FakeClient(std::function<double()> now = {});
    ~FakeClient() override;  // unfinished requests end as connection errors

    // Queues an answer for an address; the query of both the address and the
    // requests is ignored. Each request takes the next queued answer; the last one
    // answers every later request. Addresses without answers fail to connect.
    void Answer(std::string_view address, FakeAnswer answer);

    // Every address asked for, in order, query included.
    const std::vector<std::string>& Requested() const { return requested; }

    std::shared_ptr<Request> Get(std::string url, const Limits& limits) override;
    void Poll() override;

private:
    struct Pending {
        std::shared_ptr<Request> request;
        FakeAnswer answer;
        double startedAt;
        int polls = 0;
    };
    double Now() const { return now ? now() : 0.0; }

    std::function<double()> now;
    std::map<std::string, std::vector<FakeAnswer>, std::less<>> answers;
    std::vector<Pending> pending;
    std::vector<std::string> requested;
};

}  // namespace engine::web
