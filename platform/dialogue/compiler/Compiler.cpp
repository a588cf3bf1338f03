/*
 * Compiles script files into one program, its string-table entries and a list of diagnostics. Each
 * file is checked for valid UTF-8, split into nodes, and each node is parsed and turned into code.
 * One Context serves all files, so ids and declarations are compared across them, and its contents
 * are moved into the result after the last file. The other entry points wrap the vector form of
 * Compile.
 */
#include "dialogue/compiler/Compiler.h"

#include <algorithm>

#include "dialogue/compiler/internal/BodyParser.h"
#include "dialogue/compiler/internal/CodeGen.h"
#include "dialogue/compiler/internal/Context.h"
#include "dialogue/program/Utf8.h"

namespace dialogue {
namespace {

// Drops the folders and the last extension: "ep/S01.a.txt" gives "S01.a". A name that starts with
// its only dot, such as ".txt", is kept whole.
std::string StemOf(std::string_view name) {
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace

CompileResult Compile(const std::vector<SourceFile>& files) {
    compiler::Context context;
    Program program;
    for (const SourceFile& file : files) {
        // Marks where this file's diagnostics begin, so that the sort below leaves those of
        // earlier files in place.
        size_t firstDiagnostic = context.diagnostics.size();
        context.file = file.name;
        context.stem = StemOf(file.name);
        // Zero means valid text. A bad file is skipped, but the files after it are still compiled
        // so that their errors are reported too.
        if (int line = FirstInvalidUtf8Line(file.text)) {
            context.Error(ErrorCode::InvalidUtf8, line);
            continue;
        }
        for (const compiler::RawNode& raw : compiler::SplitNodes(compiler::SplitLines(file.text), context)) {
            compiler::ParsedBody body = compiler::ParseBody(raw, context);
            program.nodes.push_back(compiler::GenerateNode(raw, body));
        }
        // Node splitting reports before body parsing; authors read errors top to bottom.
        std::stable_sort(context.diagnostics.begin() + firstDiagnostic, context.diagnostics.end(),
                         [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    }
    program.declarations = std::move(context.declarations);
    CompileResult result;
    result.diagnostics = std::move(context.diagnostics);
    result.stringTable = std::move(context.entries);
    // A single diagnostic from any file withholds the whole program; the string table is returned
    // either way.
    if (result.diagnostics.empty()) result.program = std::move(program);
    return result;
}

CompileResult Compile(std::string_view text, std::string_view fileName) {
    return Compile({SourceFile{std::string(fileName), std::string(text)}});
}

std::optional<CompiledProgramAsset> CompileToAsset(const std::vector<SourceFile>& files, QuoteRule rule,
                                                   std::vector<Diagnostic>* diagnostics) {
    CompileResult result = Compile(files);
    // Copied before the program is tested, so the caller gets the reasons on failure too. Success
    // overwrites the caller's list with an empty one.
    if (diagnostics) *diagnostics = result.diagnostics;
    if (!result.program) return std::nullopt;
    CompiledProgramAsset asset;
    asset.program = std::make_shared<const Program>(std::move(*result.program));
    if (!result.stringTable.empty()) {
        asset.baseStringTable = std::make_shared<const StringTable>(result.stringTable, rule);
    }
    return asset;
}

std::optional<CompiledProgramAsset> CompileDownloadedScript(std::string_view source,
                                                            std::vector<Diagnostic>* diagnostics) {
    return CompileToAsset({SourceFile{"", std::string(source)}}, QuoteRule::DownloadedScript, diagnostics);
}

}  // namespace dialogue
