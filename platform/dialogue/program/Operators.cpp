/*
 * Evaluates the script's operators on values. Apply works in two stages: flag operators, equality
 * and text joining are settled first, by rules of their own that cannot fail. What remains needs
 * numbers, so its operands are all converted before the second switch computes the result. A
 * failure gives an empty result, with the cause in error when the caller passed one.
 */
#include "dialogue/program/Operators.h"

#include <cmath>

namespace dialogue {

int OperandCount(Operator op) {
    return op == Operator::Negate || op == Operator::Not ? 1 : 2;
}

bool Equal(const Value& a, const Value& b) {
    using Kind = Value::Kind;
    if (a.GetKind() == b.GetKind()) {
        if (a.GetKind() == Kind::Number) return *a.AsNumber() == *b.AsNumber();  // NaN differs from itself
        return a == b;
    }
    // This has to come before the text rule, which would otherwise compare null through its text.
    if (a.IsNull() || b.IsNull()) return false;
    if (a.GetKind() == Kind::Text || b.GetKind() == Kind::Text) return a.AsText() == b.AsText();
    // Only a number paired with a flag gets this far, so both sides are read as numbers.
    return *a.AsNumber() == *b.AsNumber();
}

std::optional<Value> Apply(Operator op, const Value* operands, std::string* error) {
    const Value& a = operands[0];
    switch (op) {
        case Operator::Not:
            return !a.AsBool();
        case Operator::And:
            return a.AsBool() && operands[1].AsBool();
        case Operator::Or:
            return a.AsBool() || operands[1].AsBool();
        case Operator::Xor:
            return a.AsBool() != operands[1].AsBool();
        case Operator::Equal:
            return Equal(a, operands[1]);
        case Operator::NotEqual:
            return !Equal(a, operands[1]);
        case Operator::Add:
            // One text is enough to join; for any other pair the break leads on to the numeric
            // addition below.
            if (a.GetKind() == Value::Kind::Text || operands[1].GetKind() == Value::Kind::Text) {
                return a.AsText() + operands[1].AsText();
            }
            break;
        default:
            break;
    }
    int count = OperandCount(op);
    float numbers[2] = {0, 0};
    // Stops at count so that a unary operator never touches operands[1]. The leftmost unreadable
    // operand is the one reported.
    for (int i = 0; i < count; ++i) {
        std::optional<float> n = operands[i].AsNumber();
        if (!n) {
            if (error) *error = "'" + operands[i].AsText() + "' is not a number";
            return std::nullopt;
        }
        numbers[i] = *n;
    }
    float x = numbers[0], y = numbers[1];
    switch (op) {
        case Operator::Add:
            return x + y;
        case Operator::Subtract:
            return x - y;
        case Operator::Multiply:
            return x * y;
        case Operator::Negate:
            return -x;
        case Operator::Less:
            return x < y;
        case Operator::LessOrEqual:
            return x <= y;
        case Operator::Greater:
            return x > y;
        case Operator::GreaterOrEqual:
            return x >= y;
        case Operator::Divide:
        case Operator::Remainder:
            // Negative zero compares equal to 0 and is refused as well.
            if (y == 0) {
                if (error) *error = "division by zero";
                return std::nullopt;
            }
            // fmod keeps the sign of the dividend, so -7 % 3 gives -1, not 2.
            return op == Operator::Divide ? x / y : std::fmod(x, y);
        default:
            break;
    }
    if (error) *error = "unknown operator";
    return std::nullopt;
}

}  // namespace dialogue
