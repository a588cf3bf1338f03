#pragma once
// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF): the compiler
// checks its sources with it, the asset reader the texts it loads.
#include <string_view>

namespace dialogue {

// 1-based line of the first byte that is not well-formed UTF-8, or 0 when all of it is.
int FirstInvalidUtf8Line(std::string_view text);

}  // namespace dialogue
