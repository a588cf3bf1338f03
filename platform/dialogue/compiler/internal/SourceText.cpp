/*
 * Cuts source text into numbered lines and trims and measures them. Lines and trimmed texts are
 * views into the caller's text, which must outlive them.
 */
#include "dialogue/compiler/internal/SourceText.h"

namespace dialogue::compiler {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<SourceLine> SplitLines(std::string_view source) {
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
    std::vector<SourceLine> lines;
    int number = 1;
    while (!source.empty()) {
        size_t end = source.find('\n');
        // Without a further line break end is npos and substr takes the rest. "a\n" gives one
        // line, not a second empty one, while "a\n\nb" gives three.
        std::string_view line = source.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({number++, line});
        if (end == std::string_view::npos) break;
        source.remove_prefix(end + 1);
    }
    return lines;
}

// A tab adds a flat 4 wherever it stands, with no tab stops: a space and a tab give 5.
int IndentOf(std::string_view line) {
    int columns = 0;
    for (char c : line) {
        if (c == ' ') {
            columns += 1;
        } else if (c == '\t') {
            columns += 4;
        } else {
            break;
        }
    }
    return columns;
}

}  // namespace dialogue::compiler
