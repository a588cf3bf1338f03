#pragma once
// The instruction set. Each instruction runs with pc at its own index; the machine adds 1 to pc
// after every instruction, so a jump sets pc to its target's index minus 1. Comments give the
// operands and the stack effect. Two need more words:
//   AddOption pops the condition when it has one; when that is false it pops the substitutions
//   and adds nothing, otherwise it pops them and adds the option {line, destination}.
//   ShowOptions with no option added pushes its fallback label when it has one (the set is
//   skipped), else stops; otherwise it presents them and, once one is chosen, pushes its
//   destination for the Jump or RunNode that follows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/program/Operators.h"

namespace dialogue {

enum class Opcode : uint8_t {
    JumpTo,         // text = label. pc := labels[label] - 1
    Jump,           // pop label; pc := labels[label] - 1
    JumpIfFalse,    // text = label. Pop v; when v reads false, pc := labels[label] - 1
    PushText,       // text. Push it
    PushNumber,     // number. Push it
    PushFlag,       // flag. Push it
    PushNull,       // push null
    PushVariable,   // text = name. Push the stored value
    StoreVariable,  // text = name. Store the top value; nothing popped
    Pop,            // pop one value
    Call,           // text = function, count. Pop count arguments (first pushed first); push the result
    Op,             // op. Pop OperandCount(op) values; push the result
    RunLine,        // text = line id, count, tags. Pop count substitutions (first pushed first); show it
    RunCommand,     // text = command. Dispatch it; stack unchanged
    AddOption,      // text = line id, destination, count, flag = has condition, tags (see above)
    ShowOptions,    // text = fallback label or "" (see above)
    RunNode,        // pop node name; complete this node and start that one
    Stop,           // complete the node and the dialogue
};

inline constexpr std::array<std::string_view, 18> kOpcodeNames = {
    "JumpTo",   "Jump",         "JumpIfFalse",   "PushText",    "PushNumber", "PushFlag",
    "PushNull", "PushVariable", "StoreVariable", "Pop",         "Call",       "Op",
    "RunLine",  "RunCommand",   "AddOption",     "ShowOptions", "RunNode",    "Stop",
};
static_assert(kOpcodeNames.size() == static_cast<size_t>(Opcode::Stop) + 1);

inline std::string_view NameOf(Opcode opcode) {
    return kOpcodeNames[static_cast<size_t>(opcode)];
}

// One instruction; only the fields its opcode names above are used.
struct Instruction {
    Opcode opcode = Opcode::Stop;
    std::string text;               // label, name, line id, command text or pushed text
    std::string destination;        // AddOption: node name or label
    float number = 0;               // PushNumber
    int count = 0;                  // Call: arguments; RunLine and AddOption: substitutions
    bool flag = false;              // PushFlag: the value; AddOption: has a condition
    Operator op = Operator::Add;    // Op
    std::vector<std::string> tags;  // RunLine and AddOption: the line's tags, without "#"

    bool operator==(const Instruction&) const = default;
};

}  // namespace dialogue
