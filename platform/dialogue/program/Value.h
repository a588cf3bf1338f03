#pragma once
// A script value: null, number (single precision), text or flag. Values are immutable and
// convert to the other kinds by the script language's rules. Construction is implicit, so C++
// code may pass 2.5f, 3, "text" or true wherever a Value is wanted (storage.SetValue("$x", 3)).
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dialogue {

class Value {
public:
    enum class Kind { Null, Number, Text, Flag };  // in the order of the variant below

    Value() = default;
    Value(float number) : data(number) {}
    Value(double number) : data(static_cast<float>(number)) {}
    Value(int number) : data(static_cast<float>(number)) {}
    Value(bool flag) : data(flag) {}
    Value(std::string text) : data(std::move(text)) {}
    Value(std::string_view text) : data(std::string(text)) {}
    Value(const char* text) : data(text ? Data(std::string(text)) : Data()) {}

    Kind GetKind() const { return static_cast<Kind>(data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // null → "", number → FormatNumber, flag → "True"/"False", text → itself.
    std::string AsText() const;
    // flag → 1 or 0, null → 0, text → ParseNumber (none when unreadable).
    std::optional<float> AsNumber() const;
    // number ≠ 0 and not NaN, text non-empty, null false.
    bool AsBool() const;

    // Same kind and same content. The script's own == is Operator::Equal (Operators.h).
    bool operator==(const Value&) const = default;

private:
    using Data = std::variant<std::monostate, float, std::string, bool>;
    Data data;
};

// The shortest decimal that reads back as the same float, "." as separator, integral values
// without a fraction, no exponent for 1e-6 <= |x| < 1e15 ("3", "2.5", "-0.1", "1e+15").
std::string FormatNumber(float number);

// Invariant decimal of the trimmed text: sign, digits, fraction, exponent. None otherwise.
std::optional<float> ParseNumber(std::string_view text);

}  // namespace dialogue
