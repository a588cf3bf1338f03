#pragma once
// The script's operators on values. Arithmetic and comparisons read both sides as numbers and
// fail on unreadable text; "+" joins texts when either side is text; and/or/xor/not read flags
// with both sides evaluated; ==/!= follow the kind rules of Equal below.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/program/Value.h"

namespace dialogue {

enum class Operator : uint8_t {
    Add,             // a + b
    Subtract,        // a - b
    Multiply,        // a * b
    Divide,          // a / b; b = 0 fails
    Remainder,       // a % b; b = 0 fails
    Negate,          // -a
    Not,             // not a
    Equal,           // a == b
    NotEqual,        // a != b
    Less,            // a < b
    LessOrEqual,     // a <= b
    Greater,         // a > b
    GreaterOrEqual,  // a >= b
    And,             // a and b
    Or,              // a or b
    Xor,             // a xor b
};

inline constexpr std::array<std::string_view, 16> kOperatorNames = {
    "Add",      "Subtract", "Multiply",    "Divide",  "Remainder",      "Negate", "Not", "Equal",
    "NotEqual", "Less",     "LessOrEqual", "Greater", "GreaterOrEqual", "And",    "Or",  "Xor",
};
static_assert(kOperatorNames.size() == static_cast<size_t>(Operator::Xor) + 1);

inline std::string_view NameOf(Operator op) {
    return kOperatorNames[static_cast<size_t>(op)];
}
std::optional<Operator> OperatorFromName(std::string_view name);

// 1 for Negate and Not, 2 for the others.
int OperandCount(Operator op);

// Same kind: natural equality (text ordinal). Null equals only null. Number with flag: as
// numbers. Text with another kind: their texts.
bool Equal(const Value& a, const Value& b);

// Applies op to OperandCount(op) operands. None, with the cause in error, when a side is not a
// number where one is needed or a division or remainder is by zero.
std::optional<Value> Apply(Operator op, const Value* operands, std::string* error);

}  // namespace dialogue
