#pragma once
// A compiled-program asset: a program in its serialised form and, optionally, its base string
// table as CSV text. The ".dlgc" resource file is UTF-8 JSON {"program": P, "stringTable": CSV};
// the same bytes serve both the program loader and the script digest of the autosave, so writing
// is deterministic.
#include <optional>
#include <string>
#include <string_view>

namespace dialogue {

struct CompiledProgramAsset {
    std::string programBytes;                       // SerializeProgram output
    std::optional<std::string> baseStringTableCsv;  // WriteStringTableCsv output

    bool operator==(const CompiledProgramAsset&) const = default;
};

std::string WriteAsset(const CompiledProgramAsset& asset);
// None, with the cause, when the bytes are not a compiled-program asset. Recognises an asset by
// its content, so callers may try it on any file.
std::optional<CompiledProgramAsset> ReadAsset(std::string_view bytes, std::string* error);

}  // namespace dialogue
