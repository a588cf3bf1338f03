// Reads arbitrary bytes as a compiled-program asset (or, failing that, a bare program). What
// reads must write back canonically, and must load into a runner.
#include <cstdint>
#include <string_view>

#include "dialogue/program/Asset.h"
#include "dialogue/program/Program.h"
#include "dialogue/runtime/Runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<dialogue::CompiledProgramAsset> asset = dialogue::ReadAsset(bytes, nullptr);
    std::string programBytes = asset ? asset->programBytes : std::string(bytes);
    std::optional<dialogue::Program> program = dialogue::ParseProgram(programBytes, nullptr);
    if (!program) return 0;
    std::string canonical = dialogue::SerializeProgram(*program);
    std::optional<dialogue::Program> again = dialogue::ParseProgram(canonical, nullptr);
    if (!again || dialogue::SerializeProgram(*again) != canonical) __builtin_trap();

    // Adding also reads the string table; a bad table fails the add and nothing else.
    dialogue::Runner runner;
    dialogue::CompiledProgramAsset loaded{canonical, asset ? asset->baseStringTableCsv : std::nullopt};
    if (runner.AddProgram(loaded, nullptr) && runner.NodeNames().size() != program->nodes.size())
        __builtin_trap();
    return 0;
}
