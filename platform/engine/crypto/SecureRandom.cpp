/*
 * Fills a new buffer of the requested size from OpenSSL's random generator.
 */
#include "engine/crypto/SecureRandom.h"

#include <climits>

#include <openssl/rand.h>

namespace engine::crypto {

std::optional<Bytes> SecureRandomBytes(std::size_t count) {
    if (count > INT_MAX) return std::nullopt;
    Bytes bytes(count);
    // A count of zero skips the generator and succeeds with no bytes.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return bytes;
}

}  // namespace engine::crypto
