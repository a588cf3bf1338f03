#include "game/core/config/JSONObjectMarivane.h"

namespace {

using Json = JSONObjectMarivane::Json;

void Merge(Json& left, const Json& right) {
    if (left.is_null()) {
        left = right;
        return;
    }
    if (!left.is_object() || !right.is_object()) return;
    for (const auto& [key, value] : right.items()) {
        const auto mine = left.find(key);
        if (mine == left.end()) {
            left[key] = value;
        } else if (value.is_object() || value.is_array()) {
            Merge(*mine, value);  // arrays and mixed kinds are left as they are
        }
    }
}

}  // namespace

JSONObjectMarivane::JSONObjectMarivane(std::string_view text, int maxDepth) {
    bool tooDeep = false;
    const Json::parser_callback_t limitDepth = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    Json parsed = Json::parse(text, limitDepth, false);
    if (!tooDeep && !parsed.is_discarded()) json = std::move(parsed);
}

void JSONObjectMarivane::MergeNoOverwrite(const JSONObjectMarivane& obj) {
    Merge(json, obj.json);
}
