/*
 * Checks UTF-8 by decoding it, cleans text with that check, and counts or cuts cleaned text by
 * code point. The last two steps check nothing: they take each byte that is not a continuation
 * byte as the start of a character.
 */
#include "engine/text/Utf8.h"

namespace engine::text::utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::size_t ValidSequenceLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return 1;
    std::size_t length;
    // Smallest code point that needs this length. It rejects overlong forms: C0 80 decodes to 0,
    // below 0x80.
    char32_t minimum;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (!IsContinuation(b)) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

int AppendSanitised(std::string& out, std::string_view s) {
    int count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const std::size_t length = ValidSequenceLength(s.substr(i));
        if (c == '\r') {
            ++i;
            continue;
        }
        if (length == 0 || c == '\0') {
            out += kReplacement;
            // Skips one byte only, so decoding resumes at the very next one: E2 82 followed by "A"
            // gives two replacements and then "A".
            i += 1;
        } else if (c == '\t') {
            out += ' ';
            i += 1;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
        ++count;
    }
    return count;
}

int CountCodePoints(std::string_view valid) {
    int count = 0;
    for (const char c : valid) {
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

std::size_t PrefixBytes(std::string_view valid, int n) {
    if (n <= 0) return 0;
    int seen = 0;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        // Stops at the lead byte of character n, counted from 0: for "aéb" and n = 2 it returns 3.
        if (!IsContinuation(static_cast<unsigned char>(valid[i])) && seen++ == n) return i;
    }
    return valid.size();
}

}  // namespace engine::text::utf8
