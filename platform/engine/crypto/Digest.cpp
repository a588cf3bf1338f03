/*
 * Runs OpenSSL's one-call digest for both public functions through a single helper.
 */
#include "engine/crypto/Digest.h"

#include <openssl/evp.h>

namespace engine::crypto {
namespace {

std::optional<Bytes> Digest(const EVP_MD* kind, ByteView data) {
    // Sized for the largest digest; the length reported by the call then cuts it down at resize.
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (kind == nullptr || EVP_Digest(data.data(), data.size(), digest.data(), &length, kind, nullptr) != 1)
        return std::nullopt;
    digest.resize(length);
    return digest;
}

}  // namespace

std::optional<Bytes> Md5(ByteView data) {
    return Digest(EVP_md5(), data);
}
std::optional<Bytes> Sha256(ByteView data) {
    return Digest(EVP_sha256(), data);
}

}  // namespace engine::crypto
