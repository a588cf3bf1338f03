#pragma once
// NetworkResponse: the record of one answered network request, handed to the active
// runner through CoreNetwork::onNetworkResponse.
#include <string>

#include <nlohmann/json.hpp>

struct NetworkResponse {
    NetworkResponse() = default;
    // JSON stays unset.
    NetworkResponse(std::string query, nlohmann::ordered_json raw, int err)
        : query(std::move(query)), errorCode(err), raw(std::move(raw)) {}

    std::string query;           // name of the request
    int errorCode = 0;           // 0 = success
    std::string JSON;            // the reply as text
    nlohmann::ordered_json raw;  // the decoded reply
};
