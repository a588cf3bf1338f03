/*
 * Builds the cipher's lookup tables at compile time, expands a key into two sets of round keys,
 * and takes blocks in both directions through one routine, Run. Encryption and decryption differ
 * only in the tables, S-box, row offsets and round keys they hand to it. State columns are 32-bit
 * words with row 0 in the top byte; the tables, Load and Store all depend on that order. The CBC
 * functions check sizes before they build a cipher, then chain each block to the one before it.
 */
#include "engine/crypto/Rijndael256.h"

#include <algorithm>
#include <bit>

namespace engine::crypto {
namespace {

// Arithmetic in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1, used only to build the tables.
constexpr std::uint8_t XTime(std::uint8_t x) {
    // Multiplies by x: the cast drops the bit shifted out, and 0x1B stands in for it, so 0x80
    // gives 0x1B while 0x40 gives 0x80.
    return static_cast<std::uint8_t>(x << 1 ^ ((x & 0x80) ? 0x1B : 0));
}
constexpr std::uint32_t Word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return std::uint32_t{b0} << 24 | std::uint32_t{b1} << 16 | std::uint32_t{b2} << 8 | b3;
}

// Byte k of a word counts from the top: byte 0 is row 0 of a column.
constexpr std::uint8_t Byte(std::uint32_t w, int k) {
    // For w = 0x11223344 and k = 1 the shift is 16 and the cast keeps 0x22.
    return static_cast<std::uint8_t>(w >> (24 - 8 * k));
}

struct Tables {
    std::array<std::uint8_t, 256> sbox{}, inverseSbox{};
    // Round tables: SubBytes and MixColumns (or their inverses) for one row position.
    std::array<std::array<std::uint32_t, 256>, 4> encrypt{}, decrypt{};
};

// The affine step of the S-box, applied to an element's inverse. Zero has no inverse and is passed
// as 0, which gives 0x63.
constexpr std::uint8_t SboxOf(std::uint8_t inverse) {
    return inverse ^ std::rotl(inverse, 1) ^ std::rotl(inverse, 2) ^ std::rotl(inverse, 3) ^
           std::rotl(inverse, 4) ^ 0x63;
}

constexpr Tables MakeTables() {
    Tables t;
    // p runs through every non-zero element as powers of 3, q through their inverses.
    t.sbox[0] = SboxOf(0);
    // The product of p and q stays 1 through the loop, which is what makes q the inverse of p.
    std::uint8_t p = 1, q = 1;
    do {
        // Multiplies p by 3, as p plus 2p.
        p = p ^ XTime(p);
        // These shifts and the 0x09 below divide q by 3. In the first pass q goes 1, 0x03, 0x0F,
        // 0xFF and then 0xF6, the inverse of 3, so sbox[3] becomes 0x7B.
        q ^= static_cast<std::uint8_t>(q << 1);
        q ^= static_cast<std::uint8_t>(q << 2);
        q ^= static_cast<std::uint8_t>(q << 4);
        if (q & 0x80) q ^= 0x09;
        t.sbox[p] = SboxOf(q);
    } while (p != 1);
    // Needs the finished S-box, and the loop after it needs both.
    for (int x = 0; x < 256; ++x) t.inverseSbox[t.sbox[x]] = static_cast<std::uint8_t>(x);

    for (int x = 0; x < 256; ++x) {
        std::uint8_t s = t.sbox[x], s2 = XTime(s);
        std::uint8_t i = t.inverseSbox[x], i2 = XTime(i), i4 = XTime(i2), i8 = XTime(i4);
        // For x = 0, s is 0x63 and s2 is 0xC6, so e is 0xC66363A5.
        std::uint32_t e = Word(s2, s, s, s2 ^ s);                                // 2 1 1 3
        std::uint32_t d = Word(i8 ^ i4 ^ i2, i8 ^ i, i8 ^ i4 ^ i, i8 ^ i2 ^ i);  // 14 9 13 11
        for (int k = 0; k < 4; ++k) {
            // A byte in row k meets the same coefficients moved down k rows: encrypt[1][0] is
            // 0xA5C66363.
            t.encrypt[k][x] = std::rotr(e, 8 * k);
            t.decrypt[k][x] = std::rotr(d, 8 * k);
        }
    }
    return t;
}
constexpr Tables kTables = MakeTables();
static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x53] == 0xED && kTables.sbox[0xFF] == 0x16);

// ShiftRows moves row r of a 256-bit block left by 0, 1, 3 and 4 columns; output
// column j of a round reads row r from column j + offset[r]. Decryption shifts right.
constexpr std::size_t kColumns = Rijndael256::BlockSize / 4;
using RowOffsets = std::array<std::size_t, 4>;
constexpr RowOffsets kShiftLeft = {0, 1, 3, 4};
// A right shift by n is written as a left shift by 8 - n, giving 0, 7, 5 and 4, so Run can add
// offsets in both directions without going below zero.
constexpr RowOffsets kShiftRight = {0, kColumns - 1, kColumns - 3, kColumns - 4};

std::uint32_t SubWord(std::uint32_t w) {
    const auto& s = kTables.sbox;
    return Word(s[Byte(w, 0)], s[Byte(w, 1)], s[Byte(w, 2)], s[Byte(w, 3)]);
}
std::uint32_t InverseMixColumn(std::uint32_t w) {
    const auto& d = kTables.decrypt;
    const auto& s = kTables.sbox;  // cancels the inverse S-box folded into the tables
    return d[0][s[Byte(w, 0)]] ^ d[1][s[Byte(w, 1)]] ^ d[2][s[Byte(w, 2)]] ^ d[3][s[Byte(w, 3)]];
}

using State = std::array<std::uint32_t, kColumns>;

// Adds the first round key while loading, which is why the loop in Run starts at round 1.
State Load(std::span<const std::uint8_t, Rijndael256::BlockSize> in, const std::uint32_t* roundKey) {
    State s;
    for (std::size_t j = 0; j < kColumns; ++j)
        s[j] = Word(in[4 * j], in[4 * j + 1], in[4 * j + 2], in[4 * j + 3]) ^ roundKey[j];
    return s;
}
void Store(const State& s, std::span<std::uint8_t, Rijndael256::BlockSize> out) {
    for (std::size_t j = 0; j < kColumns; ++j)
        for (int k = 0; k < 4; ++k) out[4 * j + k] = Byte(s[j], k);
}

// One cipher pass: encryption, or decryption by the equivalent inverse cipher, which
// has the same shape with the inverse tables, right shifts and its own round keys.
void Run(const std::uint32_t* keys, int rounds, const std::array<std::array<std::uint32_t, 256>, 4>& table,
         const std::array<std::uint8_t, 256>& sbox, const RowOffsets& offsets,
         std::span<const std::uint8_t, Rijndael256::BlockSize> in,
         std::span<std::uint8_t, Rijndael256::BlockSize> out) {
    // Wraps around the block: when encrypting, column 6 takes its row 3 from (6 + 4) % 8 = 2.
    auto column = [&offsets](std::size_t j, int row) { return (j + offsets[row]) % kColumns; };
    State s = Load(in, keys);
    for (int round = 1; round < rounds; ++round) {
        const std::uint32_t* roundKey = keys + round * kColumns;
        // Each new column reads from four old ones, so the old state must stay whole until the
        // round is done.
        State next;
        for (std::size_t j = 0; j < kColumns; ++j)
            next[j] = table[0][Byte(s[column(j, 0)], 0)] ^ table[1][Byte(s[column(j, 1)], 1)] ^
                      table[2][Byte(s[column(j, 2)], 2)] ^ table[3][Byte(s[column(j, 3)], 3)] ^ roundKey[j];
        s = next;
    }
    const std::uint32_t* lastKey = keys + rounds * kColumns;
    State last;
    // The last round has no MixColumns, so it uses the plain S-box instead of the round tables.
    for (std::size_t j = 0; j < kColumns; ++j)
        last[j] = Word(sbox[Byte(s[column(j, 0)], 0)], sbox[Byte(s[column(j, 1)], 1)],
                       sbox[Byte(s[column(j, 2)], 2)], sbox[Byte(s[column(j, 3)], 3)]) ^
                  lastKey[j];
    // The input was copied into the state at the start, so writing here is correct even when in
    // and out are the same bytes.
    Store(last, out);
}

void XorInto(std::span<std::uint8_t, Rijndael256::BlockSize> target, const std::uint8_t* other) {
    for (std::size_t i = 0; i < Rijndael256::BlockSize; ++i) target[i] ^= other[i];
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, KeySize> key) {
    constexpr std::size_t keyWords = KeySize / 4;
    for (std::size_t i = 0; i < keyWords; ++i)
        encryptKeys[i] = Word(key[4 * i], key[4 * i + 1], key[4 * i + 2], key[4 * i + 3]);
    std::uint8_t roundConstant = 1;  // 14 of them are needed here, not AES's 10
    // Fills words 8 to 119: eight for each of the 15 round keys, the first eight being the key
    // itself.
    for (std::size_t i = keyWords; i < encryptKeys.size(); ++i) {
        std::uint32_t temp = encryptKeys[i - 1];
        if (i % keyWords == 0) {
            temp = SubWord(std::rotl(temp, 8)) ^ Word(roundConstant, 0, 0, 0);
            // After the eighth constant, 0x80, the reduction in XTime takes over and gives 0x1B,
            // then 0x36.
            roundConstant = XTime(roundConstant);
        } else if (i % keyWords == 4) {
            // Keys of eight words get this extra substitution halfway through each group, at words
            // 12, 20 and so on, without rotation or constant.
            temp = SubWord(temp);
        }
        encryptKeys[i] = encryptKeys[i - keyWords] ^ temp;
    }
    // Equivalent inverse cipher: round keys in reverse order, the inner ones through
    // InvMixColumns, so decryption runs the same loop as encryption.
    for (int round = 0; round <= Rounds; ++round) {
        for (std::size_t j = 0; j < Columns; ++j) {
            std::uint32_t w = encryptKeys[(Rounds - round) * Columns + j];
            // Decryption round 1 takes encryption round key 13, passed through InverseMixColumn
            // because the decrypt tables mix the state before the key is added. The first and last
            // keys are added with no mixing beforehand and stay as they are.
            decryptKeys[round * Columns + j] = (round == 0 || round == Rounds) ? w : InverseMixColumn(w);
        }
    }
}

void Rijndael256::EncryptBlock(Block in, OutBlock out) const {
    Run(encryptKeys.data(), Rounds, kTables.encrypt, kTables.sbox, kShiftLeft, in, out);
}

void Rijndael256::DecryptBlock(Block in, OutBlock out) const {
    Run(decryptKeys.data(), Rounds, kTables.decrypt, kTables.inverseSbox, kShiftRight, in, out);
}

std::optional<Bytes> Rijndael256CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    constexpr std::size_t block = Rijndael256::BlockSize;
    if (key.size() != Rijndael256::KeySize || iv.size() != block) return std::nullopt;
    Rijndael256 cipher(key.first<Rijndael256::KeySize>());

    // Ranges from 1 to 32: 5 bytes of input get 27 bytes of padding, and 32 bytes get a further
    // full block.
    std::size_t padding = block - plain.size() % block;
    Bytes data(plain.begin(), plain.end());
    data.insert(data.end(), padding, static_cast<std::uint8_t>(padding));
    const std::uint8_t* previous = iv.data();
    for (std::size_t at = 0; at < data.size(); at += block) {
        std::span<std::uint8_t, block> current(data.data() + at, block);
        XorInto(current, previous);
        cipher.EncryptBlock(current, current);
        // The block was encrypted in place, so it now holds the ciphertext the next block is
        // chained to. The pointer stays valid because data no longer grows.
        previous = current.data();
    }
    return data;
}

std::optional<Bytes> Rijndael256CbcDecrypt(ByteView key, ByteView iv, ByteView cipherText) {
    constexpr std::size_t block = Rijndael256::BlockSize;
    if (key.size() != Rijndael256::KeySize || iv.size() != block) return std::nullopt;
    if (cipherText.empty() || cipherText.size() % block != 0) return std::nullopt;
    Rijndael256 cipher(key.first<Rijndael256::KeySize>());

    Bytes plain(cipherText.size());
    const std::uint8_t* previous = iv.data();
    for (std::size_t at = 0; at < cipherText.size(); at += block) {
        std::span<std::uint8_t, block> current(plain.data() + at, block);
        cipher.DecryptBlock(std::span<const std::uint8_t, block>(cipherText.data() + at, block), current);
        XorInto(current, previous);
        // Chains to the ciphertext, not to the decrypted block; the separate output buffer keeps
        // it intact.
        previous = cipherText.data() + at;
    }
    std::uint8_t padding = plain.back();
    // Keeps the range tested below inside the last block.
    if (padding == 0 || padding > block) return std::nullopt;
    if (!std::all_of(plain.end() - padding, plain.end(), [padding](std::uint8_t b) { return b == padding; }))
        return std::nullopt;
    // When the only block is all padding, the result is empty but still a success.
    plain.resize(plain.size() - padding);
    return plain;
}

}  // namespace engine::crypto
