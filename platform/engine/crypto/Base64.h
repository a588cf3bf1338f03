#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), strict on input: only the one
// canonical spelling of some bytes decodes. Plain JSON or any other text is refused,
// so readers can tell an enciphered file from a plain one by trying to decode it.
//
// Refused: any character outside the alphabet (whitespace and line breaks too, even a
// final one: our cipher files are one unbroken line), a length that is not a multiple
// of 4, "=" anywhere but the last one or two places, and unused bits that are not zero
// (so "Zh==" is refused while "Zg==" decodes). The empty text decodes to no bytes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

std::string Base64Encode(ByteView bytes);
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
