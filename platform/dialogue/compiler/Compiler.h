#pragma once
// The script compiler: source text (UTF-8, BOM dropped, LF or CRLF) in, a program and its
// string-table entries out. It never prints; errors come back as diagnostics from one catalogue
// (Diagnostics.h), and any error fails the whole compilation. The same sources always give the
// same program and the same bytes, since the autosave checks the script's digest.
//
// The language in brief:
//   title: S01_E001           nodes: headers up to "---", body up to "==="
//   ---
//   anna: Hi {$name}! #tag     a line; {expr} is filled in at run time; #line:ID names it
//   <<set $x to $x + 1>>       statements: set (= += -= *= /= %=), if/elseif/else/endif,
//   <<if $x > 1>> ... <<endif>>  jump Node | jump {expr}, stop, declare $v = const, call f(..)
//   <<scene beach day>>        any other <<...>> is a command, passed on verbatim
//   -> Yes <<if $ok>>          shortcut options; deeper-indented lines are the option's block
//       Great.
//   [[Go on|S01_E002]]         node-link options, shown at the node's end
//   ===
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/compiler/Diagnostics.h"
#include "dialogue/program/Asset.h"
#include "dialogue/program/Program.h"
#include "dialogue/program/StringTable.h"

namespace dialogue {

struct SourceFile {
    std::string name;  // path or file name, "" for a downloaded script; its stem goes into line ids
    std::string text;
};

struct CompileResult {
    std::optional<Program> program;             // none when there is any diagnostic
    std::vector<StringTableEntry> stringTable;  // one entry per line and option, in source order
    std::vector<Diagnostic> diagnostics;
};

// Several files compile into one program: titles and line ids must be unique across them.
CompileResult Compile(const std::vector<SourceFile>& files);
CompileResult Compile(std::string_view text, std::string_view fileName = {});

// Compiles into an asset whose string table follows the rule given (none when there are no
// entries). None when compilation fails; the diagnostics say why.
std::optional<CompiledProgramAsset> CompileToAsset(const std::vector<SourceFile>& files, QuoteRule rule,
                                                   std::vector<Diagnostic>* diagnostics);

// A downloaded episode script, compiled as the game does on the device: no file name, and the
// downloaded-script quote rule for its table.
std::optional<CompiledProgramAsset> CompileDownloadedScript(std::string_view source,
                                                            std::vector<Diagnostic>* diagnostics);

}  // namespace dialogue
