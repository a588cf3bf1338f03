#pragma once
// The real web client: libcurl's multi interface, driven entirely by Poll(), so no
// thread of ours runs and every handle changes on the polling thread. Redirects are
// followed between http and https only (never to file://); certificates are checked;
// compressed answers are decoded, and the body limit counts the decoded bytes.
#include <memory>
#include <vector>

#include "engine/web/WebRequest.h"

namespace engine::web {

class CurlClient final : public Client {
public:
    CurlClient();
    ~CurlClient() override;  // unfinished requests end as connection errors
    CurlClient(const CurlClient&) = delete;
    CurlClient& operator=(const CurlClient&) = delete;

    std::shared_ptr<Request> Get(std::string url, const Limits& limits) override;
    void Poll() override;

private:
    struct Transfer;
    void Drop(Transfer& transfer);

    void* multi;  // libcurl's CURLM, which is a void
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::vector<std::shared_ptr<Request>> refused;  // could not start; reported at the next Poll
};

}  // namespace engine::web
