#include "game/core/config/internal/SingleQuotes.h"

namespace config {

std::string WithDoubleQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char quote = 0;  // the quote of the string being copied; 0 outside strings
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == 0) {
            if (c == '"' || c == '\'') {
                quote = c;
                out += '"';
            } else {
                out += c;
            }
        } else if (c == '\\' && i + 1 < text.size()) {
            // An escaped single quote is a plain apostrophe in standard JSON.
            if (text[i + 1] == '\'') {
                out += '\'';
            } else {
                out += c;
                out += text[i + 1];
            }
            ++i;
        } else if (c == quote) {
            quote = 0;
            out += '"';
        } else if (c == '"') {
            out += "\\\"";  // only reachable inside a single-quoted string
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace config
