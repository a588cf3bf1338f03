/*
 * Reads files and JSON members strictly: a member of the wrong kind is refused rather than
 * replaced by its fallback. Reading a file or a whole document logs and returns none on failure,
 * while the member readers throw through Fail, so nested readers need not pass errors upwards.
 */
#include "engine/anim/internal/JsonReading.h"

#include <algorithm>
#include <cmath>

#include "engine/files/AtomicFile.h"
#include "engine/files/JsonText.h"
#include "engine/log/Log.h"

namespace engine::anim::detail {

void Fail(const std::string& place, std::string_view problem) {
    // "Popup, state 0" and "a state needs a name" become "Popup, state 0: a state needs a name".
    throw Invalid(place + ": " + std::string(problem));
}

std::optional<std::string> ReadResourceFile(const std::filesystem::path& file, const std::string& what,
                                            std::string& name) {
    auto text = files::ReadWholeFile(file);
    if (!text) log::Error("cannot read " + what + " " + file.string());
    name = file.filename().string();
    // Without a dot, find returns npos and substr keeps the whole name.
    name = name.substr(0, name.find('.'));
    return text;
}

std::optional<Json> ParseObject(std::string_view text, const std::string& what) {
    auto parsed = ParseJson<Json>(text, ContentDepth);
    if (!parsed) {
        log::Error(what + " is not valid JSON, or nests too deep");
        return std::nullopt;
    }
    Json document = std::move(*parsed);
    // Valid JSON can also be a list or a single value, which has no members to look up.
    if (!document.is_object()) {
        log::Error(what + " is not a JSON object");
        return std::nullopt;
    }
    return document;
}

bool IsPlainNumber(const Json& value) {
    // The kind is tested first because get throws on other kinds. The bound lies below the float
    // maximum of about 3.4e38, so the later conversion to float cannot overflow.
    return value.is_number() && std::abs(value.get<double>()) <= 1e30;
}

bool IsNumberList(const Json& value) {
    // An empty list passes, so a caller that needs entries must check the size itself.
    return value.is_array() && std::all_of(value.begin(), value.end(), IsPlainNumber);
}

namespace {

// The pointer leads into the object and is valid only as long as that is. A member set to null
// counts as present, so "speed": null is an error and does not give the fallback.
const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

float OptionalNumber(const Json& object, const char* key, float fallback, const std::string& place) {
    const Json* value = Member(object, key);
    if (!value) return fallback;
    if (!IsPlainNumber(*value)) Fail(place, std::string("\"") + key + "\" must be a number");
    return value->get<float>();
}

bool OptionalBool(const Json& object, const char* key, bool fallback, const std::string& place) {
    const Json* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(place, std::string("\"") + key + "\" must be true or false");
    return value->get<bool>();
}

std::string OptionalString(const Json& object, const char* key, const std::string& place) {
    const Json* value = Member(object, key);
    // Absent and empty look the same to the caller. RequiredString therefore tests for presence
    // itself, and still lets an empty string through.
    if (!value) return {};
    if (!value->is_string()) Fail(place, std::string("\"") + key + "\" must be a string");
    return value->get<std::string>();
}

std::string RequiredString(const Json& object, const char* key, const std::string& place) {
    if (!Member(object, key)) Fail(place, std::string("\"") + key + "\" is missing");
    return OptionalString(object, key, place);
}

const Json& ObjectList(const Json& object, const char* key, const std::string& place) {
    // Static, because the function returns a reference that must stay valid after the call. In the
    // other case it refers into the caller's document.
    static const Json empty = Json::array();
    const Json* value = Member(object, key);
    if (!value) return empty;
    if (!value->is_array()) Fail(place, std::string("\"") + key + "\" must be a list");
    for (const auto& entry : *value) {
        if (!entry.is_object()) Fail(place, std::string("every entry of \"") + key + "\" must be an object");
    }
    return *value;
}

}  // namespace engine::anim::detail
