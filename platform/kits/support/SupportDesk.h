#pragma once
// The support-desk kit: installed with the game's account values, it opens its FAQ and
// conversation screens over the game. Before the install the screens do not open.
#include <string>

#include <nlohmann/json.hpp>

namespace kits {

struct SupportConfig {
    std::string apiKey;  // a secret of the game's: never logged
    std::string domain;
    std::string platformId;  // the same
    nlohmann::ordered_json options = nlohmann::ordered_json::object();
};

class SupportDesk {
public:
    virtual ~SupportDesk() = default;

    virtual void Install(const SupportConfig& config) = 0;
    virtual bool IsInstalled() const = 0;

    // Options: an object of the kit's settings for that screen.
    virtual void ShowFAQs(const nlohmann::ordered_json& options) = 0;
    virtual void ShowConversation(const nlohmann::ordered_json& options) = 0;
};

}  // namespace kits
