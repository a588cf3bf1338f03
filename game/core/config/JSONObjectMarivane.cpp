/*
 * Parses text into a JSON value and merges a second value into it by walking both trees together,
 * with the members already present taking precedence.
 */
#include "game/core/config/JSONObjectMarivane.h"

#include "engine/files/JsonText.h"

namespace {

using Json = JSONObjectMarivane::Json;

void Merge(Json& left, const Json& right) {
    // Below the top level only an object or array gets here, so an inner null is filled by {"3":
    // "a"} but stays null against a plain "a".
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
    if (auto parsed = engine::ParseJson<Json>(text, maxDepth)) json = std::move(*parsed);
}

void JSONObjectMarivane::MergeNoOverwrite(const JSONObjectMarivane& obj) {
    Merge(json, obj.json);
}
