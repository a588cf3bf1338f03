#pragma once
// AES-256 in CBC mode with PKCS7 padding (OpenSSL): a 32-byte key and a 16-byte IV.
// This is the 128-bit-block cipher; the save files use Rijndael256 instead.
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// Nothing when the key is not 32 bytes or the IV not 16.
std::optional<Bytes> Aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plain);
// Nothing also when the data is not whole blocks or the padding is wrong.
std::optional<Bytes> Aes256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

}  // namespace engine::crypto
