#include "game/episode/internal/NarrativeVarsJson.h"

#include <cmath>
#include <limits>

#include "engine/files/JsonText.h"
#include "game/core/content/internal/JsonMembers.h"

namespace narrativevars {
namespace {

using content::WrongKind;

// Every map level of both forms: an object whose members all read with `read`.
template <class Value, class Read>
std::map<std::string, Value> ReadMap(const Json& json, Read read) {
    if (!json.is_object()) throw WrongKind("a map is not an object");
    std::map<std::string, Value> out;
    for (const auto& [key, member] : json.items()) out[key] = read(member);
    return out;
}

NarrativeVarValue ReadValue(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return nullptr;
        case Json::value_t::boolean:
            return json.get<bool>();
        case Json::value_t::string:
            return json.get<std::string>();
        case Json::value_t::number_integer:
            return json.get<std::int64_t>();
        case Json::value_t::number_unsigned:
            if (json.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max())
                return json.get<std::int64_t>();
            break;
        case Json::value_t::number_float: {
            const double whole = std::nearbyint(json.get<double>());  // halves to even
            // 2^63 is exact as a double; anything at or past it does not fit.
            if (std::isfinite(whole) && whole >= -9223372036854775808.0 && whole < 9223372036854775808.0)
                return static_cast<std::int64_t>(whole);
            break;
        }
        default:
            break;
    }
    throw WrongKind("a variable is not a number, text, flag or null");
}

NarrativeVars_Episode ReadEpisode(const Json& json) {
    if (!json.is_object()) throw WrongKind("an episode record is not an object");
    NarrativeVars_Episode episode;
    if (const Json* var = content::ObjectMember(json, "var"))
        episode.var = ReadMap<NarrativeVarValue>(*var, ReadValue);
    return episode;
}

NarrativeVars_Season ReadSeason(const Json& json) {
    if (!json.is_object()) throw WrongKind("a book record is not an object");
    NarrativeVars_Season season;
    if (const Json* episodes = content::ObjectMember(json, "episodes"))
        season.episodes = ReadMap<NarrativeVars_Episode>(*episodes, ReadEpisode);
    return season;
}

std::optional<Json> Parse(std::string_view text) {
    return engine::ParseJson<Json>(text, engine::PlayerFileDepth);
}

}  // namespace

std::optional<NarrativeVars_Data> ReadStore(std::string_view text) {
    const auto json = Parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    try {
        NarrativeVars_Data data;
        content::ReadMember(*json, "gameVersion", data.gameVersion);
        if (const Json* seasons = content::ObjectMember(*json, "seasons"))
            data.seasons = ReadMap<NarrativeVars_Season>(*seasons, ReadSeason);
        if (const Json* globals = content::ObjectMember(*json, "globals"))
            data.globals =
                ReadMap<std::string>(*globals, [](const Json& value) { return value.get<std::string>(); });
        return data;
    } catch (const std::exception&) {  // WrongKind, or nlohmann's type errors
        return std::nullopt;
    }
}

std::string WriteStore(const NarrativeVars_Data& data) {
    Json seasons = Json::object();
    for (const auto& [bookKey, season] : data.seasons) {
        Json episodes = Json::object();
        for (const auto& [episodeKey, episode] : season.episodes) {
            Json var = Json::object();
            for (const auto& [name, value] : episode.var) var[name] = ToJson(value);
            episodes[episodeKey] = Json{{"var", std::move(var)}};
        }
        seasons[bookKey] = Json{{"episodes", std::move(episodes)}};
    }
    Json root = Json::object();
    root["gameVersion"] = data.gameVersion;
    root["seasons"] = std::move(seasons);
    root["globals"] = data.globals;
    // Texts that are not valid UTF-8 are printed with U+FFFD rather than failing the save.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<CloudTree> ReadCloudTree(std::string_view text) {
    const auto json = Parse(text);
    if (!json) return std::nullopt;
    try {
        return ReadMap<CloudTree::mapped_type>(*json, [](const Json& book) {
            return ReadMap<CloudTree::mapped_type::mapped_type>(
                book, [](const Json& episode) { return ReadMap<NarrativeVarValue>(episode, ReadValue); });
        });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Json ToJson(const NarrativeVarValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

}  // namespace narrativevars
