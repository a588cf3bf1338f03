#pragma once
// Message digests (OpenSSL): MD5 for content hashes that formats fix, SHA-256 for
// everything we choose ourselves. Nothing only if the library cannot run the digest.
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

std::optional<Bytes> Md5(ByteView data);     // 16 bytes
std::optional<Bytes> Sha256(ByteView data);  // 32 bytes

}  // namespace engine::crypto
