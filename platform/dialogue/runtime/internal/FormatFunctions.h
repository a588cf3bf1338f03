#pragma once
// Internal to the runner: the format functions in line texts, expanded with English rules:
//   [plural value=N one="% apple" other="% apples"]          "one" when N is 1
//   [ordinal value=N one="%st" two="%nd" few="%rd" other="%th"] by N mod 10, except 11-13
//   [select value=V male="he" female="she" other="they"]      the attribute named V
// "%" in the chosen text stands for the value. A missing category falls back to "other"; a
// bracket that is no well-formed format function is left as written.
#include <string>
#include <string_view>

namespace dialogue::detail {

std::string ExpandFormatFunctions(std::string_view text);

}  // namespace dialogue::detail
