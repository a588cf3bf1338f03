#pragma once
// A compiled program: named nodes, each an instruction list with its labels, and the initial
// values of declared variables. Asset.h gives its serialised form.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/program/Instruction.h"
#include "dialogue/program/Value.h"

namespace dialogue {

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

}  // namespace dialogue
