#pragma once
// A compiled-program asset: a program and, optionally, the base string table its lines read
// their texts from. Both are shared and immutable, so an asset is cheap to copy and a runner
// that adds it keeps pointing into it instead of copying.
//
// The ".dlgc" file is binary and deterministic (the same program gives the same bytes, which
// the autosave's script digest relies on). Integers are LEB128 varints, floats 4 bytes
// little-endian, a "string" is the varint index of a text in the pool:
//   magic      "dlgprog" and a NUL (8 bytes), then the version
//   pool       count, the byte length of each text, then all texts as one UTF-8 block
//   variables  count; each: name, kind byte (0 null, 1 number: float, 2 text: string, 3 flag: byte)
//   nodes      count; each: name, tag count and tags, instruction count, label count and labels
//              (name, instruction index), the instructions (opcode byte, then the operands
//              kOpcodes lists: text = string, number = float, count = varint, flag = byte,
//              op = byte, tags = count and strings), and per instruction its source line as a
//              zigzag varint of the difference to the one before
//   table      row count; each: id, text (no table at all when it is 0)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/program/Program.h"
#include "dialogue/program/StringTable.h"

namespace dialogue {

inline constexpr std::string_view kAssetMagic{"dlgprog\0", 8};
inline constexpr uint32_t kAssetVersion = 2;  // 1 was a JSON text

struct CompiledProgramAsset {
    std::shared_ptr<const Program> program;
    std::shared_ptr<const StringTable> baseStringTable;  // none when the program has no lines

    // By content.
    bool operator==(const CompiledProgramAsset& other) const {
        auto same = [](const auto& a, const auto& b) { return a == b || (a && b && *a == *b); };
        return same(program, other.program) && same(baseStringTable, other.baseStringTable);
    }
};

// An asset without a program writes as an empty one.
std::string WriteAsset(const CompiledProgramAsset& asset);
// Checks everything it reads (counts, string indices, kinds, labels, node names, UTF-8); none,
// with the cause, otherwise. Recognises an asset by its content, so callers may try it on any file.
std::optional<CompiledProgramAsset> ReadAsset(std::string_view bytes, std::string* error);

}  // namespace dialogue
