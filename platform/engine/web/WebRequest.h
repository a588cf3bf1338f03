#pragma once
// Web requests: one interface for the whole program. Get() starts a GET of an
// http://, https:// or file:// address (a query on a file:// address is dropped, never
// part of the file name) and hands back a Request handle at once. The client moves
// its requests on only inside Poll(), which the frame loop calls once per frame on
// the main thread; so a handle's progress and result change only there, and code
// waits by checking IsDone() (a routine waits on that condition).
//
// Every request carries its limits: the most bytes its decoded body may have (a longer
// body ends the request as a data error and is never kept, so a small compressed answer
// cannot grow into gigabytes), the longest the whole request may take, and the longest it
// may go without receiving a byte.
//
// The outcome tells success, a connection error (no network, refused, time-out, stall,
// aborted, missing file), an HTTP error with its status code, or a data-processing
// error (the body could not be decoded or is over its limit). The body is kept whatever
// the outcome, except one over its limit.
//
// CurlClient is the real client (libcurl's multi interface, no threads of ours);
// FakeClient answers from a table for tests. Shared() is the process-wide client.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::web {

enum class Outcome {
    Success,
    ConnectionError,
    HttpError,           // the server answered with a status outside 200-299
    DataProcessingError  // the answer came but its body could not be decoded
};

struct Response {
    Outcome outcome = Outcome::ConnectionError;
    long statusCode = 0;  // the HTTP status when one came; 0 for file:// and no answer
    std::string body;     // text or bytes, as received
    std::string error;    // why it failed, for logs; empty on success; never the address

    bool Succeeded() const { return outcome == Outcome::Success; }
    static Response Failure(Outcome outcome, std::string error, long statusCode = 0, std::string body = {});
};

struct Limits {
    std::uint64_t maxBytes;     // of the decoded body
    double timeoutSeconds = 0;  // the whole request; 0 or less: no limit
    double stallSeconds = 0;    // without a byte received; 0 or less: no limit (real client only)
};

struct Progress {
    double fraction = 0;      // 0 to 1; stays 0 while the size is unknown, 1 once done
    std::uint64_t bytes = 0;  // received so far
};

// One request, shared between its owner and the client. When the owner lets go of
// the last handle before the end, the client drops the transfer.
class Request {
public:
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    const std::string& Url() const { return url; }  // may hold a token: never log it
    const web::Limits& Limits() const { return limits; }
    bool IsDone() const { return done; }
    const Progress& CurrentProgress() const { return progress; }
    const Response& Result() const { return response; }  // meaningful once IsDone()

    // Ends the request at once as a connection error "aborted"; the client drops the
    // transfer at its next Poll. Nothing when it is already done.
    void Abort();

private:
    friend class Client;
    Request(std::string url, const web::Limits& limits) : url(std::move(url)), limits(limits) {}

    std::string url;
    web::Limits limits;
    bool done = false;
    Progress progress;
    Response response;
};

class Client {
public:
    virtual ~Client() = default;

    // Starts a GET within the limits. Even a refused address is reported only by a later Poll().
    virtual std::shared_ptr<Request> Get(std::string url, const Limits& limits) = 0;
    // Moves every request on and delivers progress and results. Main thread only.
    virtual void Poll() = 0;

protected:
    // What the implementations use to make and fill in handles.
    static std::shared_ptr<Request> NewRequest(std::string url, const Limits& limits);
    static void SetProgress(Request& request, Progress progress);
    static void Finish(Request& request, Response response);
    // True when the request needs no more work: done (aborted) or let go by its owner.
    static bool Abandoned(const std::shared_ptr<Request>& request);
};

// Requests of any client that have started and not ended: the headless clock keeps to
// real time while there are any, so network waits last as long as they would in a window.
std::size_t InFlight();

// The process-wide client: the installed one, else a CurlClient made on first use.
Client& Shared();
// Puts a client in place of the shared one (tests install a FakeClient).
void InstallShared(std::unique_ptr<Client> client);
// The frame loop's per-frame step: polls the shared client when there is one.
void PollShared();
// Drops the shared client; its unfinished requests end as connection errors. For the
// test fixture's reset of process-wide state.
void ResetShared();

}  // namespace engine::web
