#pragma once
// The instruction set. Each instruction runs with pc at its own index; the machine adds 1 to pc
// after every instruction, so a jump sets pc to its target's index minus 1. Comments give the
// operands and the stack effect.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/program/Operators.h"

namespace dialogue {

enum class Opcode : uint8_t {
    JumpTo,         // text = label. Stack unchanged; pc := labels[label] - 1
    Jump,           // pop label (text); pc := labels[label] - 1
    JumpIfFalse,    // text = label. Pop v; when v reads false, pc := labels[label] - 1
    PushText,       // text. Push text
    PushNumber,     // number. Push number
    PushFlag,       // flag. Push flag
    PushNull,       // Push null
    PushVariable,   // text = variable name. Push the stored value
    StoreVariable,  // text = variable name. Store the top value; nothing popped
    Pop,            // Pop one value
    Call,           // text = function, count = arguments. Pop count (first pushed = first argument); push result
    Op,             // op. Pop OperandCount(op) values; push the result
    RunLine,        // text = line id, count, tags. Pop count substitutions (first pushed = first); show the line
    RunCommand,     // text = command text. Stack unchanged; dispatch the command
    AddOption,      // text = line id, destination, count, flag = has condition, tags. Pop the condition when
                    // flag is set; pop count substitutions; add the option when there was no condition or it held
    ShowOptions,    // text = fallback label or "". No options: push the label when there is one, else stop.
                    // Otherwise present them; the chosen option's destination is pushed
    RunNode,        // pop node name; complete this node and continue at the start of that one
    Stop,           // complete the node and the dialogue
};

inline constexpr std::array<std::string_view, 18> kOpcodeNames = {
    "JumpTo",    "Jump",    "JumpIfFalse", "PushText",    "PushNumber", "PushFlag",
    "PushNull",  "PushVariable", "StoreVariable", "Pop", "Call",       "Op",
    "RunLine",   "RunCommand",   "AddOption",     "ShowOptions", "RunNode", "Stop",
};
static_assert(kOpcodeNames.size() == static_cast<size_t>(Opcode::Stop) + 1);

inline std::string_view NameOf(Opcode opcode) { return kOpcodeNames[static_cast<size_t>(opcode)]; }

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
