/*
 * Reads each source into memory, compiles them all together and writes the one asset that results.
 * An unreadable source or a failed compile is printed to stderr and answers 1 before the output
 * path is touched.
 */
#include <cstdio>

#include "Commands.h"
#include "Files.h"
#include "dialogue/compiler/Compiler.h"

namespace tool {

int Compile(const std::vector<std::string>& sources, const std::string& output) {
    std::vector<dialogue::SourceFile> files;
    for (const std::string& path : sources) {
        std::optional<std::string> text = ReadFile(path);
        if (!text) {
            std::fprintf(stderr, "error: cannot read %s\n", path.c_str());
            return 1;
        }
        files.push_back({path, std::move(*text)});
    }
    std::vector<dialogue::Diagnostic> diagnostics;
    std::optional<dialogue::CompiledProgramAsset> asset =
        dialogue::CompileToAsset(files, dialogue::QuoteRule::Exact, &diagnostics);
    // Diagnostics are printed only when no asset came back; those of a successful compile are
    // dropped.
    if (!asset) {
        for (const dialogue::Diagnostic& diagnostic : diagnostics) {
            std::fprintf(stderr, "error: %s\n", diagnostic.ToString().c_str());
        }
        return 1;
    }
    if (!WriteFileAtomically(output, dialogue::WriteAsset(*asset))) {
        std::fprintf(stderr, "error: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tool
