/*
 * Pins how dialogue values turn into text, numbers and flags, and how operators pick a conversion
 * for mixed operands. FormatNumber and ParseNumber are checked as a pair, since a finite number
 * printed as text must read back as the same float. The operator tests build on those rules: Apply
 * converts its operands, then returns a value, or an empty optional with a message in the error
 * string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialogue/program/Operators.h"
#include "dialogue/program/Value.h"

namespace dialogue {
namespace {

TEST(Value, NumbersPrintAsTheShortestDecimalThatReadsBack) {
    // Plain decimals are used up to 1e14 and down to 1e-6; from 1e15 and 1e-7 on, the exponent
    // form takes over. Minus zero loses its sign and still reads back, because the two zeros
    // compare equal.
    struct Case {
        float number;
        const char* text;
    } cases[] = {
        {3, "3"},
        {2.5f, "2.5"},
        {-0.1f, "-0.1"},
        {0.1f, "0.1"},
        {1e14f, "100000000000000"},
        {1e15f, "1e+15"},
        {123456.7f, "123456.7"},
        {1e-6f, "0.000001"},
        {1e-7f, "1e-07"},
        {-0.0f, "0"},
        {16777216, "16777216"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.number), c.text);
        // NaN equals nothing, itself included, so a round trip could not be tested by comparison.
        if (std::isfinite(c.number)) {
            EXPECT_EQ(ParseNumber(c.text), c.number) << c.text;
        }
    }
}

// The whole text has to be a number, apart from spaces around it. A sign, an exponent and a bare
// leading or trailing point are fine; comma decimals, hex, and the words inf and nan are not. A
// number too large for a float, such as 1e99, becomes infinity and is not a failure.
TEST(Value, TextReadsAsANumberOnlyWhenItIsOne) {
    struct Case {
        const char* text;
        std::optional<float> number;
    } cases[] = {
        {"42", 42.0f},
        {" -2.5 ", -2.5f},
        {"+1e3", 1000.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1E-2", 0.01f},
        {"1e99", std::numeric_limits<float>::infinity()},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.number) << c.text;
}

// Null converts to empty text, zero and false, whereas text that is no number gives no number at
// all, so callers must check the optional. NaN counts as false, like zero.
TEST(Value, ConvertsBetweenKinds) {
    EXPECT_EQ(Value().AsText(), "");
    EXPECT_EQ(Value(true).AsText(), "True");
    EXPECT_EQ(Value(false).AsNumber(), 0.0f);
    EXPECT_EQ(Value(true).AsNumber(), 1.0f);
    EXPECT_EQ(Value().AsNumber(), 0.0f);
    EXPECT_EQ(Value("seven").AsNumber(), std::nullopt);
    EXPECT_FALSE(Value(std::nanf("")).AsBool());
    EXPECT_FALSE(Value(0).AsBool());
    EXPECT_TRUE(Value("x").AsBool());
    EXPECT_FALSE(Value("").AsBool());
    EXPECT_FALSE(Value().AsBool());
    // In C++ a string literal converts to bool more readily than to std::string, so Value needs a
    // constructor that catches literals.
    EXPECT_EQ(Value("text").GetKind(), Value::Kind::Text);  // not the flag form
}

// Add joins as soon as one side is text and otherwise adds numbers, with true as 1 and null as 0.
// Equality converts too, so "1" equals 1, but null equals only null, not false, "" or 0. A
// remainder keeps the sign of its left side: -7 and 3 give -1.
TEST(Operators, FollowTheKindRules) {
    struct Case {
        Operator op;
        Value a, b;
        Value expected;
    } cases[] = {
        {Operator::Add, 1, 2, 3},
        {Operator::Add, "a", 1, "a1"},
        {Operator::Add, 2.5f, "x", "2.5x"},
        {Operator::Add, true, true, 2},
        {Operator::Add, Value(), 4, 4},
        {Operator::Subtract, "10", 4, 6},
        {Operator::Remainder, 7, 3, 1},
        {Operator::Remainder, -7, 3, -1},
        {Operator::Less, "2", 10, true},
        {Operator::Equal, 1, true, true},
        {Operator::Equal, "1", 1, true},
        {Operator::Equal, "True", true, true},
        {Operator::Equal, "a", "A", false},
        {Operator::Equal, Value(), Value(), true},
        {Operator::Equal, Value(), false, false},
        {Operator::Equal, Value(), "", false},
        {Operator::Equal, Value(), 0, false},
        {Operator::NotEqual, 2, 3, true},
        {Operator::And, "x", 0, false},
        {Operator::Or, "", 1, true},
        {Operator::Xor, true, "y", false},
    };
    for (const Case& c : cases) {
        Value operands[] = {c.a, c.b};
        std::string error;
        std::optional<Value> result = Apply(c.op, operands, &error);
        ASSERT_TRUE(result) << NameOf(c.op) << ": " << error;
        EXPECT_EQ(*result, c.expected) << NameOf(c.op) << " " << c.a.AsText() << ", " << c.b.AsText();
    }
    Value negated[] = {"3"};
    EXPECT_EQ(Apply(Operator::Negate, negated, nullptr), Value(-3));
}

// Unlike Add and Equal, these operators need numbers, and the message quotes the operand that is
// not one. A divisor of false converts to 0 and fails in the same way.
TEST(Operators, FailOnTextThatIsNoNumberAndOnDivisionByZero) {
    struct Case {
        Operator op;
        Value a, b;
        const char* error;
    } cases[] = {
        {Operator::Subtract, "abc", 1, "'abc' is not a number"},
        {Operator::Less, 1, "b", "'b' is not a number"},
        {Operator::Divide, 1, 0, "division by zero"},
        {Operator::Remainder, 1, false, "division by zero"},
    };
    for (const Case& c : cases) {
        Value operands[] = {c.a, c.b};
        std::string error;
        EXPECT_FALSE(Apply(c.op, operands, &error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace dialogue
