#pragma once
// Bytes from the operating system's cryptographic random source (through OpenSSL),
// for salts, IVs and keys.
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

std::optional<Bytes> SecureRandomBytes(std::size_t count);  // nothing if the source fails

}  // namespace engine::crypto
