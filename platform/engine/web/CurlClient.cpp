/*
 * Runs each GET as one libcurl easy handle inside a shared multi handle. Get configures and adds
 * the handle, while Poll moves the bytes, turns finished transfers into responses and watches the
 * rest for stalls. A null easy handle marks a transfer as over, and Poll erases those last, so its
 * loops never change the list they walk. Requests that could not start wait in a list of their own
 * until the next Poll.
 */
#include "engine/web/CurlClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/web/Address.h"

namespace engine::web {

namespace {

struct Body {
    std::string bytes;
    std::uint64_t maxBytes = 0;
    bool overLimit = false;
};

// Called with decoded bytes, a piece at a time, so the limit holds before anything grows.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* receiver) {
    // A body of exactly maxBytes passes. With a limit of 10 and 8 bytes held, a piece of 2 is kept
    // and a piece of 3 is refused whole. The flag lets Poll tell this ending from other write
    // errors.
    auto& body = *static_cast<Body*>(receiver);
    const std::size_t length = size * count;
    if (body.bytes.size() + length > body.maxBytes) {
        body.overLimit = true;
        return 0;  // ends the transfer with a write error
    }
    body.bytes.append(data, length);
    return length;
}

Outcome FailureKind(CURLcode code) {
    switch (code) {
        case CURLE_BAD_CONTENT_ENCODING:  // the body came but does not decode
        case CURLE_WRITE_ERROR:
            return Outcome::DataProcessingError;
        default:
            return Outcome::ConnectionError;
    }
}

// libcurl takes a time-out of 0 as no limit, so a tiny positive one such as 0.0004 s is raised
// from 0 to 1 ms.
long Milliseconds(double seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000));
}

// Sets up one easy handle; false when libcurl refuses an option. libcurl reads only
// the path of a file:// address, so its query never becomes part of the file name.
bool Configure(CURL* easy, const std::string& address, const Limits& limits, Body& body, char* errorText) {
    // libcurl copies the address string but keeps the pointers to body and errorText, so both must
    // stay in place until the handle is cleaned up. The empty ACCEPT_ENCODING offers every
    // encoding this libcurl can decode, and NOSIGNAL keeps it from using signals for time-outs.
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, address.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file") == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK;
    if (ok && limits.timeoutSeconds > 0)
        ok = curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(limits.timeoutSeconds)) == CURLE_OK;
    return ok;
}

}  // namespace

// The stall watch is ours: libcurl's low-speed limit averages over several seconds, so a
// burst before the silence would hide it for that long.
struct CurlClient::Transfer {
    using Clock = std::chrono::steady_clock;

    std::shared_ptr<Request> request;
    CURL* easy = nullptr;
    // A file transfer reports status 0, which the 200-299 test in Poll would take for an HTTP
    // error.
    bool isFile = false;
    Body body;
    char errorText[CURL_ERROR_SIZE] = {};
    double stallSeconds = 0;
    curl_off_t lastReceived = 0;
    // Counting from creation makes a server that never sends a first byte stall too.
    Clock::time_point lastReceivedAt = Clock::now();
};

CurlClient::CurlClient() {
    // libcurl's global set-up is for the whole process, so it runs once however many clients are
    // made.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
}

CurlClient::~CurlClient() {
    for (auto& transfer : transfers) {
        Finish(*transfer->request, Response::Failure(Outcome::ConnectionError, "shut down"));
        Drop(*transfer);
    }
    for (auto& request : refused) Finish(*request, Response::Failure(Outcome::ConnectionError, "shut down"));
    curl_multi_cleanup(multi);
}

std::shared_ptr<Request> CurlClient::Get(std::string url, const Limits& limits) {
    auto request = NewRequest(std::move(url), limits);
    // Allocated on its own because libcurl holds pointers into it, which must survive the growth
    // of the transfers list.
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->isFile = address::Scheme(request->Url()) == "file";
    transfer->body.maxBytes = limits.maxBytes;
    transfer->stallSeconds = limits.stallSeconds;
    transfer->easy = curl_easy_init();
    if (!multi || !transfer->easy ||
        !Configure(transfer->easy, request->Url(), limits, transfer->body, transfer->errorText) ||
        curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get()) != CURLE_OK ||
        curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        // Cleaning up a null handle does nothing, so this serves every failed step. The transfer
        // itself dies on return, and only the request is kept for Poll to end.
        curl_easy_cleanup(transfer->easy);
        refused.push_back(request);
        return request;
    }
    transfers.push_back(std::move(transfer));
    return request;
}

void CurlClient::Drop(Transfer& transfer) {
    // The handle must leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

void CurlClient::Poll() {
    for (auto& request : refused)
        Finish(*request, Response::Failure(Outcome::ConnectionError, "cannot start the request"));
    refused.clear();
    // Runs before the perform step, so an aborted or released request does no more network work
    // and leaves no message to be read below.
    for (auto& transfer : transfers)
        if (Abandoned(transfer->request)) Drop(*transfer);

    int running = 0;
    // Does what can be done now without waiting for the network, so a frame is not held up.
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        Response response;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        // Taken before the outcome is chosen, so an HTTP error page or the part received before a
        // broken connection stays in the response. The over-limit branch replaces the response and
        // so discards it.
        response.body = std::move(transfer->body.bytes);
        // Copied out because the message is no longer valid once Drop removes the handle.
        CURLcode code = message->data.result;
        // Tested before the result code, since the refused write also arrives as an error code and
        // would lose the message about the limit.
        if (transfer->body.overLimit) {
            response = Response::Failure(
                Outcome::DataProcessingError,
                "body over its limit of " + std::to_string(transfer->body.maxBytes) + " bytes",
                response.statusCode);
        } else if (code != CURLE_OK) {
            response.outcome = FailureKind(code);
            response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
        } else if (transfer->isFile || (response.statusCode >= 200 && response.statusCode < 300)) {
            response.outcome = Outcome::Success;
        } else {
            response.outcome = Outcome::HttpError;
            response.error = "HTTP status " + std::to_string(response.statusCode);
        }
        Finish(*transfer->request, std::move(response));
        Drop(*transfer);
    }

    const auto now = Transfer::Clock::now();
    for (auto& transfer : transfers) {
        // Skips what was dropped earlier in this Poll, whose handle is gone.
        if (!transfer->easy) continue;
        curl_off_t received = 0, expected = -1;
        curl_easy_getinfo(transfer->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        // Any change in the byte count restarts the wait. With stallSeconds 5 and the last change
        // seen at 10 s, a Poll at 15 s still waits and one at 15.1 s ends the request.
        if (received != transfer->lastReceived) {
            transfer->lastReceived = received;
            transfer->lastReceivedAt = now;
        } else if (transfer->stallSeconds > 0 &&
                   std::chrono::duration<double>(now - transfer->lastReceivedAt).count() >
                       transfer->stallSeconds) {
            Finish(*transfer->request,
                   Response::Failure(Outcome::ConnectionError, "stalled: no data for a while"));
            Drop(*transfer);
            continue;
        }
        // The expected size is -1 while unknown, which gives 0; 300 of 1200 bytes gives 0.25.
        double fraction = expected > 0 ? std::min(1.0, double(received) / double(expected)) : 0.0;
        SetProgress(*transfer->request, {fraction, static_cast<std::uint64_t>(received)});
    }
    std::erase_if(transfers, [](const auto& transfer) { return transfer->easy == nullptr; });
}

}  // namespace engine::web
