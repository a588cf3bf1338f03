#pragma once
// A 128-bit key of a package in the cache. A content hash is the MD5 of the package
// file, which the packer writes into the content manifest; a version number stands
// in for one as a key whose last 32-bit word is the version and whose other words
// are zero. The all-zero key means none.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::packages {

struct Hash128 {
    std::array<std::uint8_t, 16> bytes{};

    static Hash128 OfContent(std::string_view content);           // MD5
    static Hash128 FromVersion(std::uint32_t version);            // last word big-endian
    static std::optional<Hash128> FromHex(std::string_view hex);  // exactly 32 hex digits

    std::string ToHex() const;  // 32 lower-case digits
    bool IsZero() const;
    friend bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace engine::packages
