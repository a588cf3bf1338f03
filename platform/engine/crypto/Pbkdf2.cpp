/*
 * Derives a key with OpenSSL's PBKDF2 after checking that the arguments fit its interface.
 */
#include "engine/crypto/Pbkdf2.h"

#include <climits>

#include <openssl/evp.h>

namespace engine::crypto {

std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations,
                                    std::size_t length) {
    // OpenSSL takes these sizes as int, so larger ones are refused before the casts below could
    // change their value.
    if (iterations < 1 || length < 1 || length > INT_MAX || password.size() > INT_MAX ||
        salt.size() > INT_MAX)
        return std::nullopt;
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                               key.data()) != 1)
        return std::nullopt;
    return key;
}

}  // namespace engine::crypto
