#pragma once
// The game's two cipher forms, each a pure function that answers nothing on failure.
//
// Save-file form (every enciphered file of the player): one line of Base64 of
//   salt (32 random bytes) | IV (32 random bytes) | Rijndael-256-CBC-PKCS7 cipher text,
// keyed by PBKDF2-HMAC-SHA1 of the caller's pass phrase over the salt, 14 iterations,
// 32 bytes. Fresh salt and IV on every write, so one text never enciphers the same twice.
// There is no integrity code: a wrong phrase or damaged data shows only as bad padding.
//
// Episode-script form (downloaded scripts): Base64 of AES-256-CBC-PKCS7 with the fixed key
// and IV texts of the build settings.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

class Encrypter {
public:
    static constexpr int DerivationIterations = 14;
    static constexpr int Keysize = 256;  // bits, of the key and of the block

    // Nothing only when the random source or the key derivation fails.
    static std::optional<std::string> EncryptRijndael(std::string_view plainText,
                                                      std::string_view passPhrase);
    // Nothing on every failure. Logs one error line only when the key cannot be prepared:
    // the data decodes to fewer than 8 bytes, or the pass phrase is empty.
    static std::optional<std::string> DecryptRijndael(std::string_view cipherText,
                                                      std::string_view passPhrase);
    // True when the content deciphers to a non-empty text with this phrase; plain JSON is
    // refused at once by the strict Base64 decoder.
    static bool IsEncryptedFileContent(std::string_view fileContent, std::string_view passPhrase);
    static std::optional<engine::crypto::Bytes> Generate256BitsOfRandomEntropy();

    // The script text in UTF-8, its byte-order mark honoured and dropped; nothing on failure.
    static std::optional<std::string> DecryptNarrative(std::string_view encryptedMessage);
};
