// Cipher text from files: deciphering any bytes gives a text or nothing, and a text
// that comes out enciphers back to the same bytes.
#include <algorithm>
#include <cstdlib>

#include "engine/crypto/Rijndael256.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::crypto::ByteView;
    if (size < 64) return 0;
    ByteView key(data, 32), iv(data + 32, 32), cipher(data + 64, size - 64);
    if (auto plain = engine::crypto::Rijndael256CbcDecrypt(key, iv, cipher)) {
        auto again = engine::crypto::Rijndael256CbcEncrypt(key, iv, *plain);
        if (!again || !std::equal(again->begin(), again->end(), cipher.begin(), cipher.end())) std::abort();
    }
    return 0;
}
