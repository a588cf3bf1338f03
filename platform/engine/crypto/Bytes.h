#pragma once
// Byte strings for the cipher, digest and codec functions: an owned vector and a
// read-only view, with conversions to and from text and hexadecimal.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string ToText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string ToHex(ByteView bytes);  // lower case, two digits per byte
// Either case; nothing when the length is odd or a character is not a hex digit.
std::optional<Bytes> FromHex(std::string_view hex);

}  // namespace engine::crypto
