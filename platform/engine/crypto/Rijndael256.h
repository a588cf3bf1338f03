#pragma once
// Rijndael with a 256-bit block and a 256-bit key (14 rounds), the large-block
// variant that AES left out and no maintained library offers; our save files use it.
// A Rijndael256 holds the expanded keys of one key; the CBC functions below chain
// blocks with a 32-byte IV and pad with PKCS7 (1 to 32 bytes, always added).
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

class Rijndael256 {
public:
    static constexpr std::size_t BlockSize = 32;
    static constexpr std::size_t KeySize = 32;
    using Block = std::span<const std::uint8_t, BlockSize>;
    using OutBlock = std::span<std::uint8_t, BlockSize>;

    explicit Rijndael256(std::span<const std::uint8_t, KeySize> key);

    void EncryptBlock(Block in, OutBlock out) const;  // in and out may be the same bytes
    void DecryptBlock(Block in, OutBlock out) const;

private:
    static constexpr int Rounds = 14;
    static constexpr std::size_t Columns = BlockSize / 4;
    using RoundKeys = std::array<std::uint32_t, Columns*(Rounds + 1)>;
    RoundKeys encryptKeys{}, decryptKeys{};
};

// Nothing when the key or the IV is not 32 bytes long.
std::optional<Bytes> Rijndael256CbcEncrypt(ByteView key, ByteView iv, ByteView plain);
// Nothing also when the data is not a whole, non-zero number of blocks or its
// padding is wrong (which is how a wrong key or damaged data shows).
std::optional<Bytes> Rijndael256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

}  // namespace engine::crypto
