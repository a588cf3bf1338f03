#pragma once
// A web client that answers the addresses under one prefix itself, on the next Poll like a
// network would, and hands every other address to the client inside it. The game's
// embedded stand-ins of small services derive from it and give only their answers.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/WebRequest.h"

namespace engine::web {

class LocalService : public Client {
public:
    LocalService(std::string_view prefix, std::unique_ptr<Client> inner);

    std::shared_ptr<Request> Get(std::string url, const Limits& limits) final;
    void Poll() final;

protected:
    // The answer to a request: `path` is its address after the prefix without the query,
    // `url` the whole address. None answers "not found" (404).
    virtual std::optional<Response> Answer(std::string_view path, std::string_view url) = 0;

private:
    std::string prefix;
    std::unique_ptr<Client> inner;
    std::vector<std::shared_ptr<Request>> waiting;
};

}  // namespace engine::web
