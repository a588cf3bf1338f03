/*
 * Parses the remote price table and finds a price by walking from the current book to its prices
 * to the dot key. A missing or wrongly typed level gives -1, on which Closet::GetPrice falls back
 * to other prices.
 */
#include "game/avatars/ClosetConfig.h"

#include <limits>
#include <string>

#include "engine/core/TestReset.h"
#include "engine/files/JsonText.h"
#include "game/core/hub/App.h"

namespace {

const engine::TestReset reset{[] { ClosetConfig::config.reset(); }};

}  // namespace

void ClosetConfig::LoadJson(std::string_view json) {
    if (json.empty()) return;
    config = engine::ParseJson<nlohmann::json>(json, engine::ContentDepth);  // none: the book's prices
}

int ClosetConfig::GetPrice(std::string_view dotKey) {
    if (dotKey.empty() || !config || !config->is_object()) return -1;
    const auto book = config->find(App::Book());
    if (book == config->end() || !book->is_object()) return -1;
    const auto prices = book->find(std::string(PRICES));
    if (prices == book->end() || !prices->is_object()) return -1;
    const auto price = prices->find(std::string(dotKey));
    if (price == prices->end() || !price->is_number()) return -1;
    const double value = price->get<double>();
    // Casting a double outside the range of int is undefined, so the check comes first.
    // 2147483647.5 still passes and is cut to 2147483647.
    if (!(value > std::numeric_limits<int>::min() - 1.0 && value < std::numeric_limits<int>::max() + 1.0))
        return -1;
    return static_cast<int>(value);  // a fractional price is cut toward zero
}
