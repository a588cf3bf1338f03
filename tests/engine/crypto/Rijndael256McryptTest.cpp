// Our Rijndael256 against an independent implementation: libmcrypt's "rijndael-256".
// Only this test program links libmcrypt; the game never does.
#include <mcrypt.h>

#include <gtest/gtest.h>

#include <random>

#include "engine/crypto/Rijndael256.h"

namespace engine::crypto {
namespace {

// Takes the generator by reference so that successive calls continue one sequence. Each byte is
// the low eight bits of one draw, and the fixed seeds in the tests make a failure repeatable.
Bytes RandomBytes(std::mt19937& random, std::size_t count) {
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// libmcrypt enciphers in place and knows no padding: the caller pads.
Bytes Mcrypt(bool encrypt, const char* mode, Bytes key, Bytes iv, Bytes data) {
    // The casts are there because this C interface takes plain char pointers for names. The null
    // arguments are the optional module directories.
    MCRYPT module =
        mcrypt_module_open(const_cast<char*>(MCRYPT_RIJNDAEL_256), nullptr, const_cast<char*>(mode), nullptr);
    if (module == MCRYPT_FAILED) ADD_FAILURE() << "libmcrypt has no rijndael-256 " << mode;
    // ADD_FAILURE records the failure but does not leave, and the ASSERT macros cannot be used in
    // a function that returns a value, so the exit is separate.
    if (module == MCRYPT_FAILED) return {};
    // Key, IV and data are this function's own copies, since the library takes writable pointers.
    // ECB uses no IV, so an empty one is passed as null.
    EXPECT_EQ(mcrypt_generic_init(module, key.data(), static_cast<int>(key.size()),
                                  iv.empty() ? nullptr : iv.data()),
              0);
    int failed = encrypt ? mcrypt_generic(module, data.data(), static_cast<int>(data.size()))
                         : mdecrypt_generic(module, data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(failed, 0);
    // The cipher state has to be released while the module is still open, so this comes before the
    // close.
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);
    return data;
}

TEST(Rijndael256Mcrypt, SingleBlocksAgreeForRandomKeys) {
    std::mt19937 random(2024);
    for (int i = 0; i < 200; ++i) {
        Bytes key = RandomBytes(random, 32), block = RandomBytes(random, 32);
        Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
        Bytes ours(32), back(32);
        cipher.EncryptBlock(std::span<const std::uint8_t, 32>(block.data(), 32),
                            std::span<std::uint8_t, 32>(ours.data(), 32));
        // ECB on one 32-byte block is the bare block cipher, which makes it comparable with
        // EncryptBlock.
        ASSERT_EQ(ours, Mcrypt(true, MCRYPT_ECB, key, {}, block)) << i;
        cipher.DecryptBlock(std::span<const std::uint8_t, 32>(ours.data(), 32),
                            std::span<std::uint8_t, 32>(back.data(), 32));
        ASSERT_EQ(back, block) << i;
    }
}

TEST(Rijndael256Mcrypt, CbcWithPkcs7ReadsAndWritesWhatLibmcryptDoes) {
    std::mt19937 random(7);
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 95u, 1000u}) {
        Bytes key = RandomBytes(random, 32), iv = RandomBytes(random, 32),
              plain = RandomBytes(random, length);
        Bytes padded = plain;
        // Always 1 to 32: length 31 gets 1 byte, 32 gets a full block of 32, and 1000 gets 24 to
        // reach 1024.
        std::size_t padding = 32 - length % 32;
        padded.insert(padded.end(), padding, static_cast<std::uint8_t>(padding));

        Bytes theirs = Mcrypt(true, MCRYPT_CBC, key, iv, padded);
        EXPECT_EQ(Rijndael256CbcEncrypt(key, iv, plain), theirs) << length;
        EXPECT_EQ(Rijndael256CbcDecrypt(key, iv, theirs), plain) << length;
        // The reverse direction: libmcrypt deciphers our output. It strips nothing, so the result
        // is the padded text, not the plain one.
        EXPECT_EQ(Mcrypt(false, MCRYPT_CBC, key, iv, Rijndael256CbcEncrypt(key, iv, plain).value()), padded)
            << length;
    }
}

}  // namespace
}  // namespace engine::crypto
