#pragma once
// Internal to the compiler: splitting source text into lines and measuring them.
#include <string_view>
#include <vector>

namespace dialogue::compiler {

struct SourceLine {
    int number = 0;         // 1-based
    std::string_view text;  // without its line end
};

// A leading byte-order mark is dropped; lines end with LF or CRLF.
std::vector<SourceLine> SplitLines(std::string_view source);

// Leading white space in columns; a tab counts 4.
int IndentOf(std::string_view line);

std::string_view Trim(std::string_view text);
bool IsBlank(char c);

}  // namespace dialogue::compiler
