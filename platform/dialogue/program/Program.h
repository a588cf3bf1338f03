#pragma once
// A compiled program: named nodes, each an instruction list with its labels, and the initial
// values of declared variables. Its serialised form is deterministic JSON (nodes in source
// order, fixed key order, fixed number printing) that starts with the magic word and version:
// {"format":"dlgprog","version":1,"declarations":[["$v",1.0]],"nodes":[{"name":..,"tags":[..],
//  "labels":[["L0",1]],"code":[["RunLine","line:x",0],["Stop"]],"lines":[3,4]}]}
// Each code entry is the opcode name followed by its operands; "lines" holds the source line of
// each instruction, for runtime error messages. Labels are listed by index.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/program/Instruction.h"
#include "dialogue/program/Value.h"

namespace dialogue {

inline constexpr std::string_view kProgramFormat = "dlgprog";
inline constexpr int kProgramVersion = 1;

struct Node {
    std::string name;
    std::vector<std::string> tags;
    std::map<std::string, int> labels;  // label → instruction index
    std::vector<Instruction> code;
    std::vector<int> sourceLines;  // one per instruction, 1-based

    bool operator==(const Node&) const = default;
};

struct Declaration {
    std::string name;  // "$" included
    Value value;

    bool operator==(const Declaration&) const = default;
};

struct Program {
    std::vector<Node> nodes;
    std::vector<Declaration> declarations;

    bool operator==(const Program&) const = default;
};

// Node names: non-empty, of A-Z a-z 0-9 _ . - only.
bool IsValidNodeName(std::string_view name);

std::string SerializeProgram(const Program& program);
// Checks everything it reads (kinds, counts, labels, node names); none with the cause otherwise.
std::optional<Program> ParseProgram(std::string_view bytes, std::string* error);

}  // namespace dialogue
