// Base64 text from files and servers: decoding never fails badly, and whatever it
// accepts is canonical, so encoding the bytes again gives back the very same text.
#include <cstdlib>
#include <string_view>

#include "engine/crypto/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = engine::crypto::Base64Decode(text)) {
        if (engine::crypto::Base64Encode(*bytes) != text) std::abort();
    }
    return 0;
}
