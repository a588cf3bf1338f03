#pragma once
// Internal to the save game: how its texts are read, written and keyed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace savevalues {

std::string Lower(std::string_view text);  // ASCII only: keys and paths are ASCII

// A decimal integer with optional blanks around it and an optional sign, as the save's
// texts hold them; none for anything else or a value out of range.
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);  // invariant format
std::string FloatText(float value);                      // shortest text that reads back the same

}  // namespace savevalues
