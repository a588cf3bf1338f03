#pragma once
// Internal: the JSON forms of the story-variable store. Readers answer nothing for text
// that is not exactly the expected shape, so a damaged or foreign text never becomes a
// half-read store; they never throw. Numbers that are not whole are rounded to the
// nearest whole number (halves to even), numbers beyond 64 bits refuse the text.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/episode/NarrativeVarsData.h"

namespace narrativevars {

using Json = nlohmann::ordered_json;

// The file form: {"gameVersion":…,"seasons":{"01":{"episodes":{"003":{"var":{…}}}}},"globals":{}}.
// A member that is absent or null reads as in a new store; a member of another kind refuses
// the text, as does a root that is not an object.
std::optional<NarrativeVars_Data> ReadStore(std::string_view text);
std::string WriteStore(const NarrativeVars_Data& data);  // compact, members in field order

// The cloud form: book key -> episode key -> variable name -> value, keys as they stand.
using CloudTree = std::map<std::string, std::map<std::string, std::map<std::string, NarrativeVarValue>>>;
std::optional<CloudTree> ReadCloudTree(std::string_view text);

Json ToJson(const NarrativeVarValue& value);

}  // namespace narrativevars
