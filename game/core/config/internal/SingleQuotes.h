#pragma once
// Internal to Config: JSON text in which strings may also be single-quoted, as the share
// reward's setting writes it ("[{'key':'gems','quantity': 75}]"), turned into standard
// JSON. Only the quotes that delimit strings change: an apostrophe inside a double-quoted
// string stays, and a double quote inside a single-quoted one is escaped.
#include <string>
#include <string_view>

namespace config {

std::string WithDoubleQuotes(std::string_view text);

}  // namespace config
