/*
 * Checks the two enciphered forms that Encrypter reads: saves under a pass phrase, and scripts
 * under the key and IV in Settings. A save is the Base64 of a 32-byte salt, a 32-byte IV and
 * Rijndael-256 CBC blocks, with the key derived from phrase and salt. The save tests go through
 * EncryptRijndael and back, or feed the reader texts that FixedCipherForm builds from the crypto
 * primitives. EncipherScript does the same job for DecryptNarrative. Failures come back as
 * nullopt, and for saves the log is checked as well.
 */
#include "game/core/files/Encrypter.h"

#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"
#include "engine/testing/EngineTest.h"
#include "game/core/settings/Settings.h"
#include "support/CapturedLog.h"

namespace crypto = engine::crypto;

namespace {

// The "another pass phrase" case below differs from this one in its last character alone, so a
// near miss must fail too.
constexpr std::string_view Phrase = "0123456789abcdefghijABCDEFGHIJkl";

class EncrypterTest : public engine::testing::EngineTest {};

// The save-file form with a fixed salt and IV, so that what a wrong key gives is the same
// on every run (with a random salt, a wrong key yields valid padding once in 256 runs).
std::string FixedCipherForm(std::string_view plain, std::string_view phrase) {
    // Salt and IV hold different bytes, so a reader that took one for the other would fail the
    // decryption check on this form.
    const crypto::Bytes salt(32, 7), iv(32, 9);
    const auto key = crypto::Pbkdf2HmacSha1(phrase, salt, Encrypter::DerivationIterations, 32).value();
    // The order is salt, IV, cipher. The reader needs the salt first to derive the key, and
    // nothing in the text marks where the parts begin.
    crypto::Bytes all = salt;
    all.insert(all.end(), iv.begin(), iv.end());
    const auto cipher = crypto::Rijndael256CbcEncrypt(key, iv, crypto::AsBytes(plain)).value();
    all.insert(all.end(), cipher.begin(), cipher.end());
    return crypto::Base64Encode(all);
}

TEST_F(EncrypterTest, CipherLengthFollowsThePaddingRuleAndEveryWriteDiffers) {
    const std::string accented = "\xc3\xa9";  // two bytes of UTF-8
    // The lengths lie on both sides of the 32-byte block boundary. The last text has 16 characters
    // but 32 bytes, which shows that the padding counts bytes.
    const std::string cases[] = {
        "", "a", std::string(31, 'x'), std::string(32, 'x'), std::string(33, 'x'), [&] {
            std::string text;
            for (int i = 0; i < 16; ++i) text += accented;
            return text;
        }()};
    for (const std::string& plain : cases) {
        const auto first = Encrypter::EncryptRijndael(plain, Phrase);
        const auto second = Encrypter::EncryptRijndael(plain, Phrase);
        ASSERT_TRUE(first && second);
        EXPECT_NE(*first, *second) << "salt and IV must be new for every write";
        const auto bytes = crypto::Base64Decode(*first);
        ASSERT_TRUE(bytes);
        // The 64 bytes are salt and IV. Padding adds at least one byte, so a full block gains
        // another: 31 bytes give 64 + 32 = 96, while 32 and 33 both give 64 + 64 = 128.
        EXPECT_EQ(bytes->size(), 64 + 32 * (plain.size() / 32 + 1)) << plain.size();
        EXPECT_EQ(Encrypter::DecryptRijndael(*first, Phrase), plain);
        // Empty text deciphers to an empty string, not to nothing, yet it does not count as
        // encrypted content.
        EXPECT_EQ(Encrypter::IsEncryptedFileContent(*first, Phrase), !plain.empty());
    }
    // An empty text still takes one padding block: 96 bytes in all, which Base64 turns into 96 / 3
    // * 4 = 128 characters.
    EXPECT_EQ(Encrypter::EncryptRijndael("", Phrase)->size(), 128u);
}

TEST_F(EncrypterTest, EveryFailureGivesNothingAndOnlyAnUnpreparableKeyIsLogged) {
    const std::string good = FixedCipherForm(R"({"progress":{"level":"3"}})", Phrase);
    ASSERT_EQ(Encrypter::DecryptRijndael(good, Phrase), R"({"progress":{"level":"3"}})");
    // Flips one bit, counted back from the end of the decoded bytes. The JSON is 26 bytes with 6
    // of padding, a single block, so offset 33 is the last byte of the IV. CBC carries the flip
    // into the pad length, 6 becomes 7, and the padding no longer agrees with itself.
    auto damaged = [&](std::size_t offsetFromEnd) {
        auto bytes = crypto::Base64Decode(good).value();
        bytes[bytes.size() - offsetFromEnd] ^= 0x01;
        return crypto::Base64Encode(bytes);
    };
    struct Case {
        const char* what;
        std::string text;
        std::string phrase;
        std::size_t errorLines;
    };
    // The sizes sit at the edges of each stage: 7 bytes or an empty phrase stop at the key and are
    // logged, 8 and 63 get past it but lack a full salt and IV, and 64 has both but no cipher
    // block.
    const Case cases[] = {
        {"plain JSON", R"({"progress":{}})", std::string(Phrase), 0},
        {"Base64 with a line break", good + "\n", std::string(Phrase), 0},
        {"7 bytes", crypto::Base64Encode(crypto::Bytes(7, 1)), std::string(Phrase), 1},
        {"8 bytes", crypto::Base64Encode(crypto::Bytes(8, 1)), std::string(Phrase), 0},
        {"63 bytes", crypto::Base64Encode(crypto::Bytes(63, 1)), std::string(Phrase), 0},
        {"salt and IV only", crypto::Base64Encode(crypto::Bytes(64, 1)), std::string(Phrase), 0},
        {"no pass phrase", good, "", 1},
        {"another pass phrase", good, "0123456789abcdefghijABCDEFGHIJkm", 0},
        // The padding's last byte, reached through the block before the last one.
        {"damaged data", damaged(33), std::string(Phrase), 0},
    };
    for (const Case& c : cases) {
        gametest::CapturedLog log;
        EXPECT_EQ(Encrypter::DecryptRijndael(c.text, c.phrase), std::nullopt) << c.what;
        EXPECT_FALSE(Encrypter::IsEncryptedFileContent(c.text, c.phrase)) << c.what;
        EXPECT_EQ(log.errors.size(), 2 * c.errorLines) << c.what;  // one per call
        // The pass phrase must not appear in the log. Searching for an empty phrase would match at
        // position 0 and fail the check, so a control byte is searched for instead.
        EXPECT_EQ(log.All().find(c.phrase.empty() ? "\x01" : c.phrase), std::string::npos) << c.what;
    }
}

TEST_F(EncrypterTest, RandomEntropyIsThirtyTwoFreshBytes) {
    const auto a = Encrypter::Generate256BitsOfRandomEntropy(),
               b = Encrypter::Generate256BitsOfRandomEntropy();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
}

// What the content pipeline does to a script: AES-256-CBC with the build's key and IV.
std::string EncipherScript(const crypto::Bytes& plain) {
    // The key is read at the time of the call, so a script has to be enciphered before a test
    // replaces the settings.
    const Settings& s = Settings::Current();
    return crypto::Base64Encode(
        crypto::Aes256CbcEncrypt(crypto::AsBytes(s.scriptKey), crypto::AsBytes(s.scriptIv), plain).value());
}

// Taking ints lets character literals and byte values stand in one list.
crypto::Bytes Bytes(std::initializer_list<int> values) {
    crypto::Bytes bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

TEST_F(EncrypterTest, ScriptsAreReadInTheEncodingTheirByteOrderMarkNames) {
    struct Case {
        const char* what;
        crypto::Bytes plain;
        std::string text;
    };
    // The mark picks the encoding and is left out of the text. In the little-endian case 3D D8 00
    // DE is the surrogate pair D83D DE00, one character of four UTF-8 bytes. A surrogate without
    // its partner becomes U+FFFD and reading goes on with the "t".
    const Case cases[] = {
        {"no mark", Bytes({'t', 0xC3, 0xA9}), "t\xc3\xa9"},
        {"UTF-8 mark", Bytes({0xEF, 0xBB, 0xBF, 't', 0xC3, 0xA9}), "t\xc3\xa9"},
        {"UTF-16 little-endian", Bytes({0xFF, 0xFE, 't', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}),
         "t\xc3\xa9\xf0\x9f\x98\x80"},
        {"UTF-16 big-endian", Bytes({0xFE, 0xFF, 0, 't', 0, 0xE9}), "t\xc3\xa9"},
        {"UTF-16 with a lone surrogate", Bytes({0xFF, 0xFE, 0x00, 0xD8, 't', 0}), "\xef\xbf\xbdt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encrypter::DecryptNarrative(EncipherScript(c.plain)), c.text) << c.what;
}

TEST_F(EncrypterTest, ScriptsThatDoNotDecipherGiveNothing) {
    // Enciphered under the current key, before the settings change, so the last check reads a
    // well-formed script with the wrong key.
    const std::string script = EncipherScript(Bytes({'<', '<', 'x', '>', '>'}));
    // The colon and the space are not Base64 characters, so this plain script fails before any
    // deciphering.
    EXPECT_EQ(Encrypter::DecryptNarrative("title: Start"), std::nullopt);
    Settings otherKey;
    otherKey.scriptKey = "=aYq+p5YWk=yvJz5D*g?98^O6O&1vUzW";
    Settings::Replace(otherKey);
    EXPECT_EQ(Encrypter::DecryptNarrative(script), std::nullopt);
}

}  // namespace
