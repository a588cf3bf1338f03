/*
 * Builds package keys from content, a version number or hex text, and turns them back into hex.
 */
#include "engine/packages/Hash128.h"

#include <algorithm>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Digest.h"

namespace engine::packages {

Hash128 Hash128::OfContent(std::string_view content) {
    Hash128 hash;
    // When no digest of the right length comes back, the hash keeps its default value.
    if (const auto digest = crypto::Md5(crypto::AsBytes(content));
        digest && digest->size() == hash.bytes.size()) {
        std::copy(digest->begin(), digest->end(), hash.bytes.begin());
    }
    return hash;
}

Hash128 Hash128::FromVersion(std::uint32_t version) {
    Hash128 hash;
    // The lowest byte goes last: version 258 (0x0102) puts 2 in bytes[15] and 1 in bytes[14].
    for (int i = 0; i < 4; ++i) hash.bytes[15 - i] = static_cast<std::uint8_t>(version >> (8 * i));
    return hash;
}

std::optional<Hash128> Hash128::FromHex(std::string_view hex) {
    // 32 digits decode to 16 bytes, exactly what the copy below can put into the array.
    if (hex.size() != 32) return std::nullopt;
    const auto decoded = crypto::FromHex(hex);
    if (!decoded) return std::nullopt;
    Hash128 hash;
    std::copy(decoded->begin(), decoded->end(), hash.bytes.begin());
    return hash;
}

std::string Hash128::ToHex() const {
    return crypto::ToHex(bytes);
}

bool Hash128::IsZero() const {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace engine::packages
