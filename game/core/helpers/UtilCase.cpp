// Upper-casing for the scripts the game's texts are written in: Latin (with its Western
// and Central European letters), Greek and Cyrillic. Other characters stay as they are.
#include "engine/text/Utf8.h"
#include "game/core/helpers/Util.h"

namespace Core {
namespace {

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    // Latin Extended-A pairs: upper case first, except in the two odd-started runs.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 0 ? c - 1 : c;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

char32_t Decode(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return lead;
    char32_t c = lead & (0xFF >> (sequence.size() + 1));
    for (std::size_t i = 1; i < sequence.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return c;
}

void Encode(char32_t c, std::string& out) {
    // Every upper-case letter UpperOf gives lies below U+0800.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Upper-cases the first `limit` characters; invalid bytes are copied unchanged.
std::string UpperCased(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    while (!text.empty()) {
        const std::size_t length = engine::text::utf8::ValidSequenceLength(text);
        if (length == 0) {
            out += text[0];
            text.remove_prefix(1);
        } else if (done >= limit) {
            out.append(text);
            break;
        } else {
            const std::string_view sequence = text.substr(0, length);
            const char32_t c = Decode(sequence);
            if (const char32_t upper = UpperOf(c); upper != c) {
                Encode(upper, out);
            } else {
                out.append(sequence);
            }
            text.remove_prefix(length);
        }
        ++done;
    }
    return out;
}

}  // namespace

std::string Util::MakeFirstLetterUpperCase(std::string_view text) {
    return UpperCased(text, 1);
}

std::string Util::ToUpperCase(std::string_view text) {
    return UpperCased(text, std::string_view::npos);
}

}  // namespace Core
