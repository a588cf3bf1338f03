#pragma once
// Password-based key derivation, PBKDF2 (RFC 2898) with HMAC-SHA1 (OpenSSL).
#include <optional>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// Nothing when iterations or length is below 1 or the library fails.
std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations,
                                    std::size_t length);

}  // namespace engine::crypto
