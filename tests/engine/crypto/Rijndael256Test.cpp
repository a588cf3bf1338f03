/*
 * Tests the 256-bit-block Rijndael cipher on its own and in CBC mode with padding. Published
 * answers fix the single-block transform in both directions. The CBC tests then build on it with
 * one shared key and IV, checking sizes, round trips, chaining and the inputs that must be
 * refused. Block calls take fixed spans of exactly 32 bytes, while the CBC calls take buffers of
 * varying size and report refusal through a result without a value.
 */
#include "engine/crypto/Rijndael256.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::crypto {
namespace {

// Throws through value() when FromHex gives no result; the constants built at namespace scope
// would then end the program before a test runs.
Bytes Hex(std::string_view hex) {
    return FromHex(hex).value();
}

struct KnownAnswer {
    const char *source, *key, *plain, *cipher;
};

// Published single-block vectors for a 256-bit block with a 256-bit key. A round trip
// alone would pass with a wrong ShiftRows offset or a short round-constant table.
const KnownAnswer kKnownAnswers[] = {
    {"Gladman's Rijndael example vectors (block 32, key 32)",
     "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"NESSIE Rijndael-256-256 set 1 vector 0",
     "8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
};

TEST(Rijndael256, MatchesPublishedKnownAnswers) {
    for (const auto& v : kKnownAnswers) {
        Bytes key = Hex(v.key), plain = Hex(v.plain), expected = Hex(v.cipher);
        Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
        Bytes out(32);
        cipher.EncryptBlock(std::span<const std::uint8_t, 32>(plain.data(), 32),
                            std::span<std::uint8_t, 32>(out.data(), 32));
        EXPECT_EQ(ToHex(out), v.cipher) << v.source;
        // Deciphering starts from the published cipher text, not from the output above, so a fault
        // in enciphering cannot be cancelled out by a matching one here.
        cipher.DecryptBlock(std::span<const std::uint8_t, 32>(expected.data(), 32),
                            std::span<std::uint8_t, 32>(out.data(), 32));
        EXPECT_EQ(ToHex(out), v.plain) << v.source;
    }
}

const Bytes kKey = Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const Bytes kIv = Hex("f0e0d0c0b0a090807060504030201000f1e1d1c1b1a191817161514131211101");

TEST(Rijndael256Cbc, PadsEveryLengthToTheNextWholeBlockAndRoundTrips) {
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 64u, 100u}) {
        Bytes plain(length);
        // Wraps past 255, for example i = 20 gives 260, stored as 4. Varied bytes would expose
        // blocks that are swapped or repeated.
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 13);
        auto cipher = Rijndael256CbcEncrypt(kKey, kIv, plain);
        ASSERT_TRUE(cipher);
        // Lengths 0 and 31 give 32 bytes, 32 and 33 give 64: a full last block is followed by a
        // whole block of padding.
        EXPECT_EQ(cipher->size(), 32 * (length / 32 + 1)) << length;
        EXPECT_EQ(Rijndael256CbcDecrypt(kKey, kIv, *cipher), plain) << length;
    }
}

TEST(Rijndael256Cbc, ChainsBlocksSoEqualPlainBlocksEncipherDifferently) {
    Bytes plain(64, 0x41);
    auto cipher = Rijndael256CbcEncrypt(kKey, kIv, plain).value();
    // The second plain block is mixed with the first cipher block before enciphering, so the two
    // differ. The third block of the 96-byte result is padding and is left out.
    EXPECT_NE(Bytes(cipher.begin(), cipher.begin() + 32), Bytes(cipher.begin() + 32, cipher.begin() + 64));
}

TEST(Rijndael256Cbc, RefusesWrongSizesKeysAndDamagedData) {
    // These 15 bytes leave 17 bytes of padding in a single block, so the changed cipher byte and
    // the changed key both garble the padding.
    Bytes plain = Hex("7b2270726f6772657373223a7b7d7d");
    Bytes cipher = Rijndael256CbcEncrypt(kKey, kIv, plain).value();
    Bytes otherKey = kKey;
    otherKey[0] ^= 1;
    Bytes flippedLast = cipher;
    flippedLast.back() ^= 0x80;

    EXPECT_FALSE(Rijndael256CbcEncrypt(Bytes(16), kIv, plain));
    EXPECT_FALSE(Rijndael256CbcEncrypt(kKey, Bytes(16), plain));
    EXPECT_FALSE(Rijndael256CbcDecrypt(kKey, kIv, Bytes()));
    // One byte short leaves 31, which is not a whole number of blocks.
    EXPECT_FALSE(Rijndael256CbcDecrypt(kKey, kIv, Bytes(cipher.begin(), cipher.end() - 1)));
    EXPECT_FALSE(Rijndael256CbcDecrypt(otherKey, kIv, cipher));
    EXPECT_FALSE(Rijndael256CbcDecrypt(kKey, kIv, flippedLast));
    // A last block that deciphers to a padding byte of 0 or above 32 is refused too.
    for (std::uint8_t last : {0, 33, 255}) {
        Bytes forged(32, last);
        // The forged text fills its block, so the result is 64 bytes. A CBC block depends on
        // nothing after it, so the first 32 still decipher to the forged bytes once the rest is
        // cut. The values sit just outside the valid range of 1 to 32, and at its far end.
        auto block = Rijndael256CbcEncrypt(kKey, kIv, forged).value();
        block.resize(32);  // drop the padding block: the forged bytes end the text
        EXPECT_FALSE(Rijndael256CbcDecrypt(kKey, kIv, block)) << int(last);
    }
}

}  // namespace
}  // namespace engine::crypto
