#pragma once
// The script's operators on values. Arithmetic and comparisons read both sides as numbers and
// fail on unreadable text; "+" joins texts when either side is text; and/or/xor/not read flags
// with both sides evaluated; ==/!= follow the kind rules of Equal below.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/program/EnumTable.h"
#include "dialogue/program/Value.h"

namespace dialogue {

// Each operator's value is its byte in a compiled asset: a new one takes the next free value.
enum class Operator : uint8_t {
    Add = 0,              // a + b
    Subtract = 1,         // a - b
    Multiply = 2,         // a * b
    Divide = 3,           // a / b; b = 0 fails
    Remainder = 4,        // a % b; b = 0 fails
    Negate = 5,           // -a
    Not = 6,              // not a
    Equal = 7,            // a == b
    NotEqual = 8,         // a != b
    Less = 9,             // a < b
    LessOrEqual = 10,     // a <= b
    Greater = 11,         // a > b
    GreaterOrEqual = 12,  // a >= b
    And = 13,             // a and b
    Or = 14,              // a or b
    Xor = 15,             // a xor b
};

struct OperatorInfo {
    Operator op;
    std::string_view name;
};

inline constexpr std::array<OperatorInfo, 16> kOperators = {{
    {Operator::Add, "Add"},
    {Operator::Subtract, "Subtract"},
    {Operator::Multiply, "Multiply"},
    {Operator::Divide, "Divide"},
    {Operator::Remainder, "Remainder"},
    {Operator::Negate, "Negate"},
    {Operator::Not, "Not"},
    {Operator::Equal, "Equal"},
    {Operator::NotEqual, "NotEqual"},
    {Operator::Less, "Less"},
    {Operator::LessOrEqual, "LessOrEqual"},
    {Operator::Greater, "Greater"},
    {Operator::GreaterOrEqual, "GreaterOrEqual"},
    {Operator::And, "And"},
    {Operator::Or, "Or"},
    {Operator::Xor, "Xor"},
}};
static_assert(kOperators.size() == static_cast<size_t>(Operator::Xor) + 1);
static_assert(InOrderAndUnique(
                  kOperators, 0, [](const OperatorInfo& row) { return row.op; },
                  [](const OperatorInfo& row) { return row.name; }),
              "kOperators must list every operator once, in value order");

inline std::string_view NameOf(Operator op) {
    return kOperators[static_cast<size_t>(op)].name;
}
// None for a byte that is no operator.
inline std::optional<Operator> FindOperator(uint8_t value) {
    if (value >= kOperators.size()) return std::nullopt;
    return kOperators[value].op;
}

// 1 for Negate and Not, 2 for the others.
int OperandCount(Operator op);

// Same kind: natural equality (text ordinal). Null equals only null. Number with flag: as
// numbers. Text with another kind: their texts.
bool Equal(const Value& a, const Value& b);

// Applies op to OperandCount(op) operands. None, with the cause in error, when a side is not a
// number where one is needed or a division or remainder is by zero.
std::optional<Value> Apply(Operator op, const Value* operands, std::string* error);

}  // namespace dialogue
