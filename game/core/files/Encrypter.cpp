/*
 * Turns text into the Base64 save-file form and back, and reads the script form. EncryptRijndael
 * draws a salt and an IV, derives the key from phrase and salt, and puts both in clear before the
 * cipher text; DecryptRijndael cuts them off again and derives the same key. DecryptNarrative
 * derives nothing: it uses the settings' key and IV texts as they are, then decodes the result by
 * its byte-order mark. A failed step ends the call with nothing, and no state is kept between
 * calls.
 */
#include "game/core/files/Encrypter.h"

#include "engine/crypto/Crypto.h"
#include "engine/log/Log.h"
#include "game/core/settings/Settings.h"

namespace crypto = engine::crypto;

namespace {

// In bytes: 256 / 8 = 32. The IV matches the 256-bit block of this Rijndael variant, not the 16
// bytes of AES. DecryptRijndael takes its offsets from these sizes, so a changed Keysize makes
// stored files unreadable.
constexpr std::size_t SaltSize = Encrypter::Keysize / 8;
constexpr std::size_t IvSize = Encrypter::Keysize / 8;
constexpr std::size_t KeySize = Encrypter::Keysize / 8;
constexpr std::size_t ShortestSalt = 8;  // what PBKDF2 accepts as a salt at the least

std::optional<crypto::Bytes> DeriveKey(std::string_view passPhrase, crypto::ByteView salt) {
    return crypto::Pbkdf2HmacSha1(passPhrase, salt, Encrypter::DerivationIterations, KeySize);
}

// The leading byte carries the length mark and the top bits, each following byte six more bits
// under 0x80. U+00E9 takes the second branch: 0xC0 | 0x03 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 to UTF-8; an unpaired surrogate or an odd last byte becomes U+FFFD.
std::string Utf16ToUtf8(crypto::ByteView bytes, bool bigEndian) {
    auto unit = [&](std::size_t i) -> char16_t {
        return bigEndian ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                         : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]);
    };
    std::string out;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        // The test on i + 3 keeps the whole second unit inside the data. If that unit is no low
        // surrogate, just the high one becomes U+FFFD and the next unit is read on its own.
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2
                // skips the low half, which would otherwise come out as U+FFFD.
                AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? char32_t(0xFFFD) : char32_t(u));
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

// A leading byte-order mark names the encoding (UTF-8, UTF-16 either way round) and is
// dropped; without one the text is UTF-8.
std::string TextFromBytes(crypto::ByteView bytes) {
    auto startsWith = [&](std::initializer_list<std::uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    if (startsWith({0xEF, 0xBB, 0xBF})) return crypto::ToText(bytes.subspan(3));
    if (startsWith({0xFF, 0xFE})) return Utf16ToUtf8(bytes.subspan(2), false);
    if (startsWith({0xFE, 0xFF})) return Utf16ToUtf8(bytes.subspan(2), true);
    return crypto::ToText(bytes);
}

}  // namespace

std::optional<std::string> Encrypter::EncryptRijndael(std::string_view plainText,
                                                      std::string_view passPhrase) {
    const auto salt = Generate256BitsOfRandomEntropy();
    const auto iv = Generate256BitsOfRandomEntropy();
    if (!salt || !iv) return std::nullopt;
    const auto key = DeriveKey(passPhrase, *salt);
    if (!key) return std::nullopt;
    const auto cipher = crypto::Rijndael256CbcEncrypt(*key, *iv, crypto::AsBytes(plainText));
    if (!cipher) return std::nullopt;

    // DecryptRijndael reads salt, IV and cipher text from offsets 0, 32 and 64, so this order is
    // part of the file format.
    crypto::Bytes joined;
    joined.reserve(salt->size() + iv->size() + cipher->size());
    joined.insert(joined.end(), salt->begin(), salt->end());
    joined.insert(joined.end(), iv->begin(), iv->end());
    joined.insert(joined.end(), cipher->begin(), cipher->end());
    return crypto::Base64Encode(joined);
}

std::optional<std::string> Encrypter::DecryptRijndael(std::string_view cipherText,
                                                      std::string_view passPhrase) {
    const auto data = crypto::Base64Decode(cipherText);
    if (!data) return std::nullopt;
    if (data->size() < ShortestSalt || passPhrase.empty()) {
        engine::log::Error(passPhrase.empty() ? "cannot decipher a file: no pass phrase"
                                              : "cannot decipher a file: too short to hold a salt");
        return std::nullopt;
    }
    // Data of 8 to 63 bytes ends here without a log line; the check also keeps the cuts below
    // within the data.
    if (data->size() < SaltSize + IvSize) return std::nullopt;

    const crypto::ByteView all(*data);
    const auto key = DeriveKey(passPhrase, all.first(SaltSize));
    if (!key) return std::nullopt;
    const auto plain =
        crypto::Rijndael256CbcDecrypt(*key, all.subspan(SaltSize, IvSize), all.subspan(SaltSize + IvSize));
    if (!plain) return std::nullopt;
    return crypto::ToText(*plain);
}

// Costs as much as DecryptRijndael, key derivation included, and drops the text. An enciphered
// empty text counts as not encrypted.
bool Encrypter::IsEncryptedFileContent(std::string_view fileContent, std::string_view passPhrase) {
    const auto plain = DecryptRijndael(fileContent, passPhrase);
    return plain && !plain->empty();
}

std::optional<crypto::Bytes> Encrypter::Generate256BitsOfRandomEntropy() {
    return crypto::SecureRandomBytes(Keysize / 8);
}

std::optional<std::string> Encrypter::DecryptNarrative(std::string_view encryptedMessage) {
    const Settings& settings = Settings::Current();
    const auto data = crypto::Base64Decode(encryptedMessage);
    if (!data) return std::nullopt;
    const auto plain = crypto::Aes256CbcDecrypt(crypto::AsBytes(settings.scriptKey),
                                                crypto::AsBytes(settings.scriptIv), *data);
    if (!plain) return std::nullopt;
    return TextFromBytes(*plain);
}
