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
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/program/EnumTable.h"
#include "dialogue/program/Operators.h"

namespace dialogue {

// Each opcode's value is its byte in a compiled asset: a new opcode takes the next free value.
enum class Opcode : uint8_t {
    JumpTo = 0,         // text = label. pc := labels[label] - 1
    Jump = 1,           // pop label; pc := labels[label] - 1
    JumpIfFalse = 2,    // text = label. Pop v; when v reads false, pc := labels[label] - 1
    PushText = 3,       // text. Push it
    PushNumber = 4,     // number. Push it
    PushFlag = 5,       // flag. Push it
    PushNull = 6,       // push null
    PushVariable = 7,   // text = name. Push the stored value
    StoreVariable = 8,  // text = name. Store the top value; nothing popped
    Pop = 9,            // pop one value
    Call = 10,          // text = function, count. Pop count arguments (first pushed first); push the result
    Op = 11,            // op. Pop OperandCount(op) values; push the result
    RunLine = 12,       // text = line id, count, tags. Pop count substitutions (first pushed first); show it
    RunCommand = 13,    // text = command. Dispatch it; stack unchanged
    AddOption = 14,     // text = line id, destination, count, flag = has condition, tags (see above)
    ShowOptions = 15,   // text = fallback label or "" (see above)
    RunNode = 16,       // pop node name; complete this node and start that one
    Stop = 17,          // complete the node and the dialogue
};

// The fields an opcode uses, in the order an asset stores them.
enum class Operand : uint8_t {
    Text,         // text
    Destination,  // destination
    Number,       // number
    Count,        // count, 0..65535
    Flag,         // flag
    Op,           // op
    Tags,         // tags
};

struct Operands {
    std::array<Operand, 5> items{};
    size_t size = 0;

    constexpr Operands(std::initializer_list<Operand> list) {
        for (Operand operand : list) items[size++] = operand;
    }
    constexpr const Operand* begin() const { return items.data(); }
    constexpr const Operand* end() const { return items.data() + size; }
};

struct OpcodeInfo {
    Opcode opcode;
    std::string_view name;
    Operands operands;
};

inline constexpr std::array<OpcodeInfo, 18> kOpcodes = {{
    {Opcode::JumpTo, "JumpTo", {Operand::Text}},
    {Opcode::Jump, "Jump", {}},
    {Opcode::JumpIfFalse, "JumpIfFalse", {Operand::Text}},
    {Opcode::PushText, "PushText", {Operand::Text}},
    {Opcode::PushNumber, "PushNumber", {Operand::Number}},
    {Opcode::PushFlag, "PushFlag", {Operand::Flag}},
    {Opcode::PushNull, "PushNull", {}},
    {Opcode::PushVariable, "PushVariable", {Operand::Text}},
    {Opcode::StoreVariable, "StoreVariable", {Operand::Text}},
    {Opcode::Pop, "Pop", {}},
    {Opcode::Call, "Call", {Operand::Text, Operand::Count}},
    {Opcode::Op, "Op", {Operand::Op}},
    {Opcode::RunLine, "RunLine", {Operand::Text, Operand::Count, Operand::Tags}},
    {Opcode::RunCommand, "RunCommand", {Operand::Text}},
    {Opcode::AddOption,
     "AddOption",
     {Operand::Text, Operand::Destination, Operand::Count, Operand::Flag, Operand::Tags}},
    {Opcode::ShowOptions, "ShowOptions", {Operand::Text}},
    {Opcode::RunNode, "RunNode", {}},
    {Opcode::Stop, "Stop", {}},
}};
static_assert(kOpcodes.size() == static_cast<size_t>(Opcode::Stop) + 1);
static_assert(InOrderAndUnique(
                  kOpcodes, 0, [](const OpcodeInfo& row) { return row.opcode; },
                  [](const OpcodeInfo& row) { return row.name; }),
              "kOpcodes must list every opcode once, in value order");

// None for a byte that is no opcode.
inline const OpcodeInfo* FindOpcode(uint8_t value) {
    return value < kOpcodes.size() ? &kOpcodes[value] : nullptr;
}
inline std::string_view NameOf(Opcode opcode) {
    return kOpcodes[static_cast<size_t>(opcode)].name;
}
inline const Operands& OperandsOf(Opcode opcode) {
    return kOpcodes[static_cast<size_t>(opcode)].operands;
}

// One instruction; only the fields its opcode names above are used.
struct Instruction {
    Opcode opcode = Opcode::Stop;
    std::string text;               // label, name, line id, command text or pushed text ("": none)
    std::string destination;        // AddOption: node name or label
    float number = 0;               // PushNumber
    int count = 0;                  // Call: arguments; RunLine and AddOption: substitutions
    bool flag = false;              // PushFlag: the value; AddOption: has a condition
    Operator op = Operator::Add;    // Op
    std::vector<std::string> tags;  // RunLine and AddOption: the line's tags, without "#"

    bool operator==(const Instruction&) const = default;
};

}  // namespace dialogue
