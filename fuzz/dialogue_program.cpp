// Reads arbitrary bytes as a compiled-program asset. What reads must write back to bytes that
// read as the same asset and write the same again, and must load into a runner.
#include <cstdint>
#include <string_view>

#include "dialogue/program/Asset.h"
#include "dialogue/runtime/Runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<dialogue::CompiledProgramAsset> asset = dialogue::ReadAsset(bytes, nullptr);
    if (!asset) return 0;
    std::string canonical = dialogue::WriteAsset(*asset);
    std::optional<dialogue::CompiledProgramAsset> again = dialogue::ReadAsset(canonical, nullptr);
    if (!again || *again != *asset || dialogue::WriteAsset(*again) != canonical) __builtin_trap();

    // The reader has refused every clash inside the asset, so a fresh runner takes all of it.
    dialogue::Runner runner;
    if (!runner.AddProgram(*asset, nullptr) || runner.NodeNames().size() != asset->program->nodes.size())
        __builtin_trap();
    return 0;
}
