// Config: the two documents and the typed lookups.
#include "game/core/config/Config.h"

#include <limits>

#include "engine/core/TestReset.h"
#include "engine/files/JsonText.h"
#include "engine/resources/Resources.h"
#include "game/core/save/SaveValues.h"

namespace {

using Json = Config::Json;

// No value means not received or not loaded, while an empty object means a document with nothing
// to find. Pointers returned by Find lead into these two, so they last only until the document is
// replaced or reset.
std::optional<Json> configRemote;
std::optional<Json> configLocal;

engine::TestReset reset{[] { Config::CleanInstance(); }};

// Unparsable or null text reads as an empty document.
Json ParseDocument(std::string_view text) {
    // A failed parse is folded into null so that one test covers both. Other non-object documents,
    // such as a bare 5, are kept, and GetJsonNodeValue finds nothing in them.
    Json document = engine::ParseJson<Json>(text, engine::ContentDepth).value_or(nullptr);
    if (document.is_null()) return Json::object();
    return document;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.starts_with(mark)) text.remove_prefix(mark.size());
    return text;
}

}  // namespace

void Config::UpdateConfigRemote(std::string_view jsonRemote) {
    if (jsonRemote.empty()) return;
    configRemote = ParseDocument(jsonRemote);
}

void Config::CleanInstance() {
    configRemote.reset();
    configLocal.reset();
}

void Config::CheckConfigLocal() {
    if (configLocal) return;
    const auto text = engine::Resources::LoadText("Data/Config");
    // A resource that holds only the mark counts as empty and leaves the document unset, so the
    // next lookup loads again. Text that fails to parse installs an empty object instead and is
    // not retried.
    if (!text || WithoutByteOrderMark(*text).empty()) return;
    configLocal = ParseDocument(WithoutByteOrderMark(*text));
}

const Config::Json* Config::GetJsonNodeValue(const Json& source, const std::vector<std::string>& parts) {
    if (!source.is_object() || source.empty()) return nullptr;
    const Json* node = &source;
    // For "Lives/maxLives" in {"Lives": {"maxLives": 3}} the walk goes to the inner object and
    // then to 3. One more part would end it, since a number has no members.
    for (const std::string& part : parts) {
        if (!node->is_object()) return nullptr;
        const auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

const Config::Json* Config::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    const std::vector<std::string> parts = savevalues::Split(path, '/');
    if (configRemote) {
        const Json* node = GetJsonNodeValue(*configRemote, parts);
        if (node && !node->is_null()) return node;
    }
    CheckConfigLocal();
    // A null in the built-in document is returned as a node, unlike one in the remote document.
    // The typed reads then give their default, while GetJsonNode gives a JSON null.
    return configLocal ? GetJsonNodeValue(*configLocal, parts) : nullptr;
}

std::optional<Config::Json> Config::GetJsonNode(std::string_view path) {
    const Json* node = Find(path);
    if (!node) return std::nullopt;
    return *node;
}

std::string Config::SafeGetString(std::string_view path, std::string_view defaultValue) {
    const Json* node = Find(path);
    return node && node->is_string() ? node->get<std::string>() : std::string(defaultValue);
}

int Config::SafeGetInt(std::string_view path, int defaultValue) {
    const Json* node = Find(path);
    if (!node || !node->is_number()) return defaultValue;
    if (node->is_number_float()) return 0;  // only the number's integer form is read
    // Unsigned values are tested in their own type, because one above the signed 64-bit range
    // could turn negative when read as signed and pass for a small number. For example, 3000000000
    // is above 2147483647 and gives the default.
    if (node->is_number_unsigned()) {
        const auto value = node->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? defaultValue
                                                                                   : static_cast<int>(value);
    }
    const auto value = node->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(value);
}

float Config::SafeGetFloat(std::string_view path, float defaultValue) {
    const Json* node = Find(path);
    // Integers are accepted as well, so a setting written as 2 reads as 2.0.
    return node && node->is_number() ? node->get<float>() : defaultValue;
}

bool Config::SafeGetBool(std::string_view path, bool defaultValue) {
    const Json* node = Find(path);
    return node && node->is_boolean() ? node->get<bool>() : defaultValue;
}
