/*
 * Checks and converts single members of a JSON object, so that the readers built on it can use
 * plain values. Text and Whole go through Member and insist on the key, while the other value
 * readers take a default when it is absent. The `where` text opens each error message, so it
 * should name the object being read.
 */
#pragma once
// Typed reads from a parsed rig or atlas document: each either gives the value or throws a
// ReadError naming what is wrong, which the reader's Parse turns into its failure. Nothing
// thrown here leaves the reader.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"

namespace skeleton::internal {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

// The reference points into the object and lives no longer than it. With where "bone 3" and key
// "name", a missing key reads: bone 3 has no "name".
inline const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw ReadError(where + " is not an object");
    const auto it = object.find(key);
    if (it == object.end()) throw ReadError(where + " has no \"" + key + "\"");
    return *it;
}

inline std::string Text(const Json& object, const char* key, const std::string& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_string()) throw ReadError(where + " \"" + key + "\" is not text");
    return value.get<std::string>();
}

// An explicit null counts as absent, as it does for ColorOf, which reads through here; the other
// readers reject null.
inline std::optional<std::string> OptionalText(const Json& object, const char* key,
                                               const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw ReadError(where + " \"" + key + "\" is not text");
    return it->get<std::string>();
}

inline float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw ReadError(where + " \"" + key + "\" is not a number");
    const double value = it->get<double>();
    // Checked as a double before narrowing. The finite test is needed because a NaN compares false
    // with the limit and would pass it; 1e7 itself is allowed.
    if (!std::isfinite(value) || std::abs(value) > 1e7)
        throw ReadError(where + " \"" + key + "\" is out of range");
    return static_cast<float>(value);
}

// Accepts 0 to 1048576, both included. A number written as 2.0 is refused, being stored as a
// floating one, and the range is tested before the cast to int could cut it.
inline int Whole(const Json& object, const char* key, const std::string& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_number_integer()) throw ReadError(where + " \"" + key + "\" is not a whole number");
    const auto number = value.get<long long>();
    if (number < 0 || number > 1 << 20) throw ReadError(where + " \"" + key + "\" is out of range");
    return static_cast<int>(number);
}

inline bool Flag(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_boolean()) throw ReadError(where + " \"" + key + "\" is not true or false");
    return it->get<bool>();
}

inline engine::Color ColorOf(const Json& object, const char* key, const std::string& where) {
    const auto text = OptionalText(object, key, where);
    // Absent or null gives a default-constructed Color; text that does not parse is an error, not
    // a fallback.
    if (!text) return {};
    const auto color = engine::ParseHexColor(*text);
    if (!color) throw ReadError(where + " \"" + key + "\" is not a colour");
    return *color;
}

inline const Json& ArrayOf(const Json& object, const char* key, const std::string& where) {
    // Static because a reference is returned: callers can loop over an absent list without a test,
    // and the empty one outlives the call.
    static const Json empty = Json::array();
    const auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) throw ReadError(where + " \"" + key + "\" is not a list");
    return *it;
}

inline const Json& ObjectOf(const Json& object, const char* key, const std::string& where) {
    static const Json empty = Json::object();
    const auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_object()) throw ReadError(where + " \"" + key + "\" is not an object");
    return *it;
}

// The document's format name and a version this build reads.
inline void CheckHeader(const Json& document, const char* format, int version) {
    // Runs before any member is looked up, so a top-level list or number gets this message.
    if (!document.is_object()) throw ReadError("the file is not a JSON object");
    if (Text(document, "format", "the file") != format)
        throw ReadError(std::string("the file is not a ") + format);
    const int found = Whole(document, "version", "the file");
    // Older versions are read too: with version 2, files marked 1 and 2 pass while 0 and 3 fail.
    if (found < 1 || found > version) throw ReadError("unsupported version " + std::to_string(found));
}

}  // namespace skeleton::internal
