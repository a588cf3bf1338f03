#pragma once
// Parsing JSON read from a disk or a network, with a bound on its nesting. The library's
// copies and comparisons recurse once per level, so a document nested deep enough (a few
// hundred kilobytes of brackets) overflows the stack wherever it is used later; bounded
// here, every tree in memory is shallow. Deeper text is refused like text that does not
// parse: the caller treats it as damaged.
//   auto tree = engine::ParseJson<nlohmann::ordered_json>(text, engine::PlayerFileDepth);
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int PlayerFileDepth = 64;  // saves, story variables, autosaves, kit files
inline constexpr int ContentDepth = 128;    // books, templates, configuration, server answers

// The document, or nothing when the text does not parse or nests deeper than maxDepth
// (a scalar at the top is depth 0, the members of a top-level object depth 1).
template <class Json>
std::optional<Json> ParseJson(std::string_view text, int maxDepth) {
    bool tooDeep = false;
    const typename Json::parser_callback_t limit = [&](int depth, typename Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) tooDeep = true;
        return !tooDeep;
    };
    Json parsed = Json::parse(text, limit, false);
    if (tooDeep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace engine
