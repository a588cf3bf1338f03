// Atlases arrive in downloaded packages: any text must give an atlas or a failure, and every
// region of an atlas read must name one of its pages and lie inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "skeleton/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = skeleton::Atlas::Parse(text, "Fuzz_Atlas");
    if (!parsed) return 0;
    const skeleton::Atlas& atlas = parsed.value();
    for (const auto& region : atlas.regions) {
        if (region.page < 0 || static_cast<std::size_t>(region.page) >= atlas.pages.size()) std::abort();
        const auto& page = atlas.pages[region.page];
        if (region.x + region.width > page.width || region.y + region.height > page.height) std::abort();
        if (atlas.FindRegion(region.name) == nullptr) std::abort();
    }
    return 0;
}
