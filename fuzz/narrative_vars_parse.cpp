// The story-variable file and the cloud "vars" tree are outside input (a damaged file, a
// server answer): any text gives a store or none, never a crash, and a store that was
// read writes a text that reads back to the very same store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/episode/internal/NarrativeVarsJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto store = narrativevars::ReadStore(text)) {
        const std::string written = narrativevars::WriteStore(*store);
        const auto again = narrativevars::ReadStore(written);
        if (!again || narrativevars::WriteStore(*again) != written) std::abort();
    }
    narrativevars::ReadCloudTree(text);
    return 0;
}
