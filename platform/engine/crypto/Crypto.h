#pragma once
// The crypto area: small functions on byte strings, each returning nothing on failure
// and never throwing.
//   Base64       strict standard codec of our own
//   Rijndael256  256-bit-block Rijndael with CBC and PKCS7, our own (save files)
//   Aes256Cbc    AES-256-CBC with PKCS7 (OpenSSL)
//   Pbkdf2       PBKDF2-HMAC-SHA1 (OpenSSL)
//   Digest       MD5 and SHA-256 (OpenSSL)
//   SecureRandom cryptographic random bytes (OpenSSL)
// Pass phrases and keys come from the caller; nothing here logs or keeps them.
#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/Rijndael256.h"
#include "engine/crypto/SecureRandom.h"
