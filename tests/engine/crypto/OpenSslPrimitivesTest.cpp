// Our calls into OpenSSL, each checked against a published vector.
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

namespace engine::crypto {
namespace {

// If FromHex gives no result, value() throws, so a mistyped constant stops the test instead of
// feeding it wrong bytes.
Bytes Hex(std::string_view hex) {
    return FromHex(hex).value();
}

TEST(Pbkdf2HmacSha1, MatchesRfc6070) {
    struct Vector {
        std::string password, salt;
        int iterations;
        std::size_t length;
        const char* key;
    };
    // The lengths 9 and 5 in the last vector keep the bytes after the embedded NUL, where a plain
    // literal would stop at "pass" and "sa". The 25-byte key is longer than one 20-byte SHA-1
    // output, so it needs a second derived block, of which 5 bytes are used.
    const Vector vectors[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& v : vectors) {
        auto key = Pbkdf2HmacSha1(v.password, AsBytes(v.salt), v.iterations, v.length);
        ASSERT_TRUE(key);
        EXPECT_EQ(ToHex(*key), v.key) << v.iterations;
    }
    // Zero iterations and a zero key length are refused rather than answered with an empty key.
    EXPECT_FALSE(Pbkdf2HmacSha1("password", AsBytes("salt"), 0, 20));
    EXPECT_FALSE(Pbkdf2HmacSha1("password", AsBytes("salt"), 1, 0));
}

TEST(Digest, MatchesTheStandardVectors) {
    EXPECT_EQ(ToHex(Md5(AsBytes("")).value()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Md5(AsBytes("abc")).value()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha256(AsBytes("")).value()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ToHex(Sha256(AsBytes("abc")).value()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt): our output starts with its cipher
// blocks and then carries one block of PKCS7 padding.
const Bytes kAesKey = Hex("603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f");
// Built by Hex before main runs, as is the key, so a throw there would end the whole test program
// instead of failing one test.
const Bytes kAesIv = Hex("000102030405060708090a0b0c0d0e0f");

TEST(Aes256Cbc, MatchesNistVectorAndPadsWithPkcs7) {
    Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    auto cipher = Aes256CbcEncrypt(kAesKey, kAesIv, plain);
    ASSERT_TRUE(cipher);
    // The text is exactly two 16-byte blocks, so the padding adds a whole third one: 32 + 16 = 48.
    // The published vector has no such block, which is why the next check compares just the first
    // 32 bytes.
    ASSERT_EQ(cipher->size(), 48u);
    EXPECT_EQ(ToHex(ByteView(*cipher).first(32)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    EXPECT_EQ(Aes256CbcDecrypt(kAesKey, kAesIv, *cipher), plain);
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u}) {
        Bytes text(length, 0x5A);
        auto sealed = Aes256CbcEncrypt(kAesKey, kAesIv, text).value();
        // Lengths 0 and 15 give 16 bytes, 16 and 17 give 32. A text that already fills its blocks
        // still grows by one, so the padding can be removed without doubt.
        EXPECT_EQ(sealed.size(), 16 * (length / 16 + 1));
        EXPECT_EQ(Aes256CbcDecrypt(kAesKey, kAesIv, sealed), text);
    }
}

TEST(Aes256Cbc, RefusesWrongSizesAndDamagedData) {
    // The 12-byte text fits one block with 4 bytes of padding, so the changes below all reach the
    // block that holds the padding.
    Bytes cipher = Aes256CbcEncrypt(kAesKey, kAesIv, AsBytes("episode text")).value();
    Bytes damaged = cipher;
    damaged.back() ^= 0x01;
    Bytes otherKey = kAesKey;
    otherKey[5] ^= 0x10;
    EXPECT_FALSE(Aes256CbcEncrypt(Bytes(16), kAesIv, cipher));
    EXPECT_FALSE(Aes256CbcEncrypt(kAesKey, Bytes(32), cipher));
    EXPECT_FALSE(Aes256CbcDecrypt(kAesKey, kAesIv, Bytes()));
    EXPECT_FALSE(Aes256CbcDecrypt(kAesKey, kAesIv, Bytes(cipher.begin(), cipher.end() - 3)));
    // A changed bit garbles the whole deciphered block, and so does a changed key. The refusal
    // rests on the padding then being malformed, which depends on these exact bytes; after
    // changing the key, IV or text, run both checks again.
    EXPECT_FALSE(Aes256CbcDecrypt(kAesKey, kAesIv, damaged));
    EXPECT_FALSE(Aes256CbcDecrypt(otherKey, kAesIv, cipher));
}

TEST(SecureRandom, GivesTheAskedCountAndFreshBytesEachTime) {
    auto a = SecureRandomBytes(32), b = SecureRandomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
    // Zero bytes is a valid request: a result without a value would not equal the empty Bytes.
    EXPECT_EQ(SecureRandomBytes(0), Bytes());
}

}  // namespace
}  // namespace engine::crypto
