#pragma once
// ClosetConfig: the remote wardrobe prices, the "closet" value of the remote
// configuration: book key -> {"closetPrices": {dot key: gems}}. A price found here for
// the current book overrides the book's data file. Process-wide, main thread only.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

class ClosetConfig {
public:
    ClosetConfig() = delete;

    static constexpr std::string_view PRICES = "closetPrices";

    static inline std::optional<nlohmann::json> config;  // the parsed remote value; none without one

    // An empty text changes nothing; a text that does not parse leaves no value.
    static void LoadJson(std::string_view json);
    // The remote price of the item in the current book; -1 without one (or when the
    // stored value is not a number).
    static int GetPrice(std::string_view dotKey);
};
