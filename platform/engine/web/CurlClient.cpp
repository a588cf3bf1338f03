#include "engine/web/CurlClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/web/Address.h"

namespace engine::web {

struct CurlClient::Transfer {
    std::shared_ptr<Request> request;
    CURL* easy = nullptr;
    bool isFile = false;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* transfer) {
    static_cast<std::string*>(transfer)->append(data, size * count);
    return size * count;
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

// Sets up one easy handle; false when libcurl refuses an option. libcurl reads only
// the path of a file:// address, so its query never becomes part of the file name.
bool Configure(CURL* easy, const std::string& address, double timeoutSeconds, std::string& body,
               char* errorText) {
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
    if (ok && timeoutSeconds > 0)
        ok = curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                              std::max(1L, static_cast<long>(timeoutSeconds * 1000))) == CURLE_OK;
    return ok;
}

}  // namespace

CurlClient::CurlClient() {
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

std::shared_ptr<Request> CurlClient::Get(std::string url, double timeoutSeconds) {
    auto request = NewRequest(std::move(url), timeoutSeconds);
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->isFile = address::Scheme(request->Url()) == "file";
    transfer->easy = curl_easy_init();
    if (!multi || !transfer->easy ||
        !Configure(transfer->easy, request->Url(), timeoutSeconds, transfer->body, transfer->errorText) ||
        curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get()) != CURLE_OK ||
        curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        curl_easy_cleanup(transfer->easy);
        refused.push_back(request);
        return request;
    }
    transfers.push_back(std::move(transfer));
    return request;
}

void CurlClient::Drop(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

void CurlClient::Poll() {
    for (auto& request : refused)
        Finish(*request, Response::Failure(Outcome::ConnectionError, "cannot start the request"));
    refused.clear();
    for (auto& transfer : transfers)
        if (Abandoned(transfer->request)) Drop(*transfer);

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        Response response;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        response.body = std::move(transfer->body);
        CURLcode code = message->data.result;
        if (code != CURLE_OK) {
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

    std::erase_if(transfers, [](const auto& transfer) { return transfer->easy == nullptr; });
    for (auto& transfer : transfers) {
        curl_off_t received = 0, expected = -1;
        curl_easy_getinfo(transfer->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        double fraction = expected > 0 ? std::min(1.0, double(received) / double(expected)) : 0.0;
        SetProgress(*transfer->request, {fraction, static_cast<std::uint64_t>(received)});
    }
}

}  // namespace engine::web
