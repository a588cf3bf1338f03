/*
 * Walks the text one encoded character at a time, counting newlines on the way, and returns the
 * current line at the first sequence that is cut short, malformed or out of range.
 */
#include "dialogue/program/Utf8.h"

#include <cstdint>

namespace dialogue {

int FirstInvalidUtf8Line(std::string_view text) {
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') ++line;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uint32_t code = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return line;
        }
        // Also keeps the reads of text[i + k] below inside the text.
        if (i + length > text.size()) return line;
        for (int k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return line;
            // Each continuation byte adds six bits: E2 82 AC gives 0x02, 0x82, then 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length. C0 80 decodes to 0, below 0x80, so it is rejected as overlong.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return line;
        i += length;
    }
    return 0;
}

}  // namespace dialogue
