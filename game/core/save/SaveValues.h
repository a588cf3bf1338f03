#pragma once
// Internal to the save game and the settings readers beside it: how texts are read,
// written and keyed, and how the tree's nodes are made.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace savevalues {

using Json = nlohmann::ordered_json;

std::string_view Trim(std::string_view text);  // blanks off both ends

std::string Lower(std::string_view text);  // ASCII only: keys and paths are ASCII
// The pieces between separators, empty ones included: "a;;b" gives "a", "", "b".
std::vector<std::string> Split(std::string_view text, char separator);

// A decimal integer with optional blanks around it and an optional sign, as the save's
// texts hold them; none for anything else or a value out of range.
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);  // invariant format
std::string FloatText(float value);                      // shortest text that reads back the same

// A member object of node, created when missing; an old value of another kind is
// replaced (and node itself becomes an object when it is not one).
Json& Child(Json& node, std::string_view key);

}  // namespace savevalues
