/*
 * Answers name-filter requests inside the process. Answer takes the name from the URL with
 * TextParameter, passes it to Filter and wraps the result as a successful response with status
 * 200. It returns none for another path or when the name is missing or badly encoded.
 */
#include "game/core/names/NameFilterStandIn.h"

#include <optional>

#include "game/core/helpers/TextCase.h"
#include "game/core/names/NameFilter.h"
#include "game/core/settings/Settings.h"

namespace {

// Entries must be lower case, because they are searched for in a lower-cased copy of the name.
constexpr std::string_view Words[] = {"crap", "damn", "dumb", "hell", "idiot", "jerk", "loser", "stupid"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The query's "text" value, percent- and plus-decoded; none when it is missing or broken.
std::optional<std::string> TextParameter(std::string_view url) {
    const std::size_t query = url.find('?');
    if (query == std::string_view::npos) return std::nullopt;
    std::string_view rest = url.substr(query + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        // Without a further "&", `end` is npos and substr takes all that remains.
        const std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!pair.starts_with("text=")) continue;
        std::string decoded;
        // Starts at 5, just past "text=".
        for (std::size_t i = 5; i < pair.size(); ++i) {
            if (pair[i] == '+') {
                decoded += ' ';
            } else if (pair[i] != '%') {
                decoded += pair[i];
            } else if (i + 2 < pair.size() && HexDigit(pair[i + 1]) >= 0 && HexDigit(pair[i + 2]) >= 0) {
                // For "%C3" this gives 12 * 16 + 3 = 195, one byte of a UTF-8 character; the next
                // escape supplies the following byte.
                decoded += static_cast<char>(HexDigit(pair[i + 1]) * 16 + HexDigit(pair[i + 2]));
                i += 2;
            } else {
                return std::nullopt;
            }
        }
        return decoded;
    }
    return std::nullopt;
}

}  // namespace

NameFilterStandIn::NameFilterStandIn(std::unique_ptr<engine::web::Client> inner)
    : LocalService(Settings::StandInNameFilter, std::move(inner)) {}

std::optional<engine::web::Response> NameFilterStandIn::Answer(std::string_view path, std::string_view url) {
    const std::optional<std::string> text = TextParameter(url);
    if (path != NameFilter::Path || !text) return std::nullopt;
    return engine::web::Response{engine::web::Outcome::Success, 200, Filter(*text), {}};
}

std::string NameFilterStandIn::Filter(std::string_view name) {
    std::string filtered(name);
    const std::string lower = textcase::Lower(name);
    for (const std::string_view word : Words) {
        // The search runs on the untouched lower-case copy, so overlapping words are both found:
        // "stupidiot" becomes nine stars. Offsets from that copy are applied to `filtered`, which
        // holds only while both have the same byte length; each replacement keeps it by writing
        // one star per byte.
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
            filtered.replace(at, word.size(), std::string(word.size(), '*'));
    }
    return filtered;
}
