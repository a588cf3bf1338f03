#pragma once
// Internal to the compiler: what one compilation gathers across its files.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "dialogue/compiler/Diagnostics.h"
#include "dialogue/compiler/internal/SourceText.h"
#include "dialogue/program/Program.h"
#include "dialogue/program/StringTable.h"

namespace dialogue::compiler {

struct Context {
    std::string file;  // the file being compiled, as given
    std::string stem;  // its name without folder and extension, for generated line ids

    std::vector<Diagnostic> diagnostics;
    std::vector<StringTableEntry> entries;
    std::vector<Declaration> declarations;
    std::set<std::string> titles;
    std::unordered_map<std::string, std::string> lineIdPlaces;  // id → "file:line" of its first use

    void Error(ErrorCode code, int line, std::string_view detail = {}) {
        diagnostics.push_back(MakeDiagnostic(code, file, line, detail));
    }
};

// A node as the splitter found it: its headers and its body lines.
struct RawNode {
    std::string title;
    std::vector<std::string> tags;
    int headerLine = 0;
    std::vector<SourceLine> body;
};

std::vector<RawNode> SplitNodes(const std::vector<SourceLine>& lines, Context& context);

}  // namespace dialogue::compiler
