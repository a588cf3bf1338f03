/*
 * Encrypts and decrypts whole save files held in strings. WriteFile draws 64 random bytes, the
 * first half salting the key and the second serving as IV, encrypts the padded text, and puts
 * salt, IV and cipher text into one Base64 run behind the mark. ReadFile takes the same steps
 * backwards and returns nothing at the first check that fails. Both go through Key and Mcrypt, so
 * the text comes back only with the same phrase and the salt stored in the file.
 */
#pragma once
// The save-file form written and read without any of our code: OpenSSL for Base64,
// PBKDF2-HMAC-SHA1 and the random salt and IV, libmcrypt for Rijndael-256-CBC. PKCS7
// padding is done here by hand, since libmcrypt knows none.
#include <mutils/mcrypt.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace independent {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int Iterations = 14;
// Rijndael-256 works on blocks of 256 bits, twice those of AES, and its IV is as long as a block.
constexpr std::size_t Block = 32;

// The salt must point to at least 32 bytes; no length is passed along to check it.
inline Bytes Key(std::string_view phrase, const std::uint8_t* salt) {
    Bytes key(32);
    PKCS5_PBKDF2_HMAC_SHA1(phrase.data(), static_cast<int>(phrase.size()), salt, 32, Iterations,
                           static_cast<int>(key.size()), key.data());
    return key;
}

// Rijndael-256-CBC in place; false when libmcrypt fails.
inline bool Mcrypt(bool encrypt, Bytes key, Bytes iv, Bytes& data) {
    MCRYPT module =
        mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    if (module == MCRYPT_FAILED) return false;
    // A negative result means failure. Key and IV are this function's own copies, because
    // libmcrypt takes them by non-const pointer.
    bool ok = mcrypt_generic_init(module, key.data(), static_cast<int>(key.size()), iv.data()) >= 0;
    if (ok) {
        // The size must be a whole number of blocks; the callers see to that by padding or by
        // checking.
        const int size = static_cast<int>(data.size());
        ok = (encrypt ? mcrypt_generic(module, data.data(), size)
                      : mdecrypt_generic(module, data.data(), size)) == 0;
        mcrypt_generic_deinit(module);
    }
    mcrypt_module_close(module);
    return ok;
}

inline std::string Base64(const Bytes& bytes) {
    // Four characters for each three bytes begun, plus one for the NUL that EVP_EncodeBlock
    // writes: 128 bytes give 172 characters and a buffer of 173. The resize below drops the NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

inline std::optional<Bytes> FromBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    Bytes bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts each '=' as a zero byte, so they are taken off here: 172 characters
    // with one '=' decode to 129 bytes, of which 128 are real.
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

// The whole file: byte-order mark, then the Base64 line.
inline std::string WriteFile(std::string_view plain, std::string_view phrase) {
    Bytes head(64);
    RAND_bytes(head.data(), static_cast<int>(head.size()));
    Bytes data(plain.begin(), plain.end());
    // Between 1 and 32, never 0: a text of 33 bytes gets 31, and one of 32 gets a whole extra
    // block, so the reader can rely on a last byte that states the count.
    const std::size_t padding = Block - data.size() % Block;
    data.insert(data.end(), padding, static_cast<std::uint8_t>(padding));
    if (!Mcrypt(true, Key(phrase, head.data()), Bytes(head.begin() + 32, head.end()), data)) return {};
    head.insert(head.end(), data.begin(), data.end());
    return std::string(ByteOrderMark) + Base64(head);
}

struct Reading {
    std::size_t decodedSize = 0;
    std::string plain;
};

// Nothing unless the file is exactly: mark, Base64 of salt 32 + IV 32 + whole blocks with
// valid PKCS7 padding.
inline std::optional<Reading> ReadFile(std::string_view file, std::string_view phrase) {
    if (!file.starts_with(ByteOrderMark)) return std::nullopt;
    const auto bytes = FromBase64(file.substr(ByteOrderMark.size()));
    // The smallest file decodes to 96 bytes, since even an empty text fills one block with
    // padding. This also ensures that data has a last byte to read below.
    if (!bytes || bytes->size() < 64 + Block || (bytes->size() - 64) % Block != 0) return std::nullopt;
    Bytes data(bytes->begin() + 64, bytes->end());
    if (!Mcrypt(false, Key(phrase, bytes->data()), Bytes(bytes->begin() + 32, bytes->begin() + 64), data)) {
        return std::nullopt;
    }
    const std::size_t padding = data.back();
    if (padding == 0 || padding > Block) return std::nullopt;
    for (std::size_t i = data.size() - padding; i < data.size(); ++i) {
        if (data[i] != padding) return std::nullopt;
    }
    return Reading{bytes->size(), std::string(data.begin(), data.end() - static_cast<long>(padding))};
}

}  // namespace independent
