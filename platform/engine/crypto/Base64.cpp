/*
 * Converts between bytes and padded Base64 text, moving three bytes or four symbols at a time
 * through a 24-bit group. Decoding is strict and accepts only text that the encoder could have
 * written, so no two texts decode to the same bytes.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine::crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

// Has an entry for every byte value, so lookups need no range check. The fill matters because 0 is
// a real value, that of "A".
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (int i = 0; i < 64; ++i) table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes of "Man" form 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu".
        std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        text.push_back(kAlphabet[group >> 18]);
        text.push_back(kAlphabet[group >> 12 & 63]);
        text.push_back(kAlphabet[group >> 6 & 63]);
        text.push_back(kAlphabet[group & 63]);
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" alone gives 19 and 16, so "TQ==".
        std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text.push_back(kAlphabet[group >> 18]);
        text.push_back(kAlphabet[group >> 12 & 63]);
        text.push_back(rest == 2 ? kAlphabet[group >> 6 & 63] : '=');
        text.push_back('=');
    }
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Non-empty text has at least four characters here, so looking at the second to last is within
    // bounds.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    std::size_t symbols = text.size() - padding;
    for (std::size_t i = 0; i < symbols; ++i) {
        // The cast keeps characters above 127 from becoming a negative index where char is signed.
        std::int8_t value = kDecode[static_cast<std::uint8_t>(text[i])];
        if (value == kNotInAlphabet) return std::nullopt;  // also a "=" before the end
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    if (padding == 1) {  // three symbols: 18 bits, two bytes, two unused bits
        // Unused bits must be zero: "TWE=" decodes to "Ma", while "TWF=" is refused.
        if (group & 0x3) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    } else if (padding == 2) {  // two symbols: 12 bits, one byte, four unused bits
        // Likewise "TQ==" gives 1232 >> 4 = 77, "M", and "TR==" is refused.
        if (group & 0xF) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    }
    return bytes;
}

}  // namespace engine::crypto
