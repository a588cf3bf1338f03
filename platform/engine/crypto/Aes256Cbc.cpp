/*
 * Encrypts or decrypts a whole buffer in one pass through OpenSSL. Both public functions share Run
 * and differ only in its flag; every failure comes back as nothing, without partial output.
 */
#include "engine/crypto/Aes256Cbc.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

namespace engine::crypto {
namespace {

constexpr std::size_t kKeySize = 32, kIvSize = 16, kBlockSize = 16;

std::optional<Bytes> Run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
    // OpenSSL gets bare pointers for key and IV, so their lengths must be checked here. The input
    // limit keeps the padded length within int.
    if (key.size() != kKeySize || iv.size() != kIvSize || input.size() > INT_MAX - kBlockSize)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1)
        return std::nullopt;
    Bytes output(input.size() + kBlockSize);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        return std::nullopt;
    // Cuts off the spare room: 32 encrypted bytes holding 20 plain ones get a 48-byte buffer, of
    // which 16 + 4 are kept.
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

std::optional<Bytes> Aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    return Run(true, key, iv, plain);
}
std::optional<Bytes> Aes256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    return Run(false, key, iv, cipher);
}

}  // namespace engine::crypto
