/*
 * Converts script values between their kinds and does the number formatting and parsing this
 * needs. AsText sends numbers through FormatNumber, which picks plain or scientific notation by
 * magnitude, and AsNumber sends text through ParseNumber, which can fail. The conversions read the
 * stored value and leave it unchanged.
 */
#include "dialogue/program/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dialogue {
namespace {

// Writes the shortest round-trip digits of x in plain positional notation.
std::string FixedNotation(float x) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    std::string_view sci(buffer, result.ptr - buffer);  // e.g. "-1.25e+02"
    bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    size_t e = sci.find('e');
    int exponent = 0;
    std::string_view exponentText = sci.substr(e + 1);
    // from_chars does not accept a leading '+', so "+02" must become "02" first.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.') digits += c;
    }
    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        // 1.5e-03 has the digits "15" and exponent -3, so two zeros go in between: "0.0015".
        out += "0." + std::string(-exponent - 1, '0') + digits;
        return out;
    }
    // -1.25e+02 has the digits "125" and three integer digits, giving "-125". 3e+02 is padded to
    // "300", and 1.25e+01 is split into "12.5".
    size_t integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits + std::string(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return out;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string FormatNumber(float x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, which therefore loses its sign. It also keeps zero from falling
    // below the range tested next and coming out in scientific form.
    if (x == 0) return "0";
    float magnitude = std::fabs(x);
    if (magnitude >= 1e-6f && magnitude < 1e15f) return FixedNotation(x);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseNumber(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Check the shape first: from_chars alone would also take "inf", "nan" and hex forms.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, while "", "-"
    // and "." fail.
    if (digits == 0) return std::nullopt;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        // An exponent mark must be followed by digits, so "1e" and "1e+" are not numbers.
        if (exponentDigits == 0) return std::nullopt;
    }
    // Anything left over fails the whole text: "12px" stops at 'p' and "0x10" at 'x'.
    if (i != text.size()) return std::nullopt;
    std::string_view number = text;
    // from_chars reads a leading '-' but not a '+'.
    if (number.front() == '+') number.remove_prefix(1);
    float value = 0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = negativeExponent ? 0.0f : std::numeric_limits<float>::infinity();
        if (negative) value = -value;
    }
    return value;
}

std::string Value::AsText() const {
    switch (GetKind()) {
        case Kind::Null:
            return "";
        case Kind::Number:
            return FormatNumber(std::get<float>(data));
        case Kind::Text:
            return std::get<std::string>(data);
        case Kind::Flag:
            return std::get<bool>(data) ? "True" : "False";
    }
    return "";
}

std::optional<float> Value::AsNumber() const {
    switch (GetKind()) {
        case Kind::Null:
            return 0.0f;
        case Kind::Number:
            return std::get<float>(data);
        case Kind::Text:
            // Empty or blank text gives none here, whereas null gives 0.
            return ParseNumber(std::get<std::string>(data));
        case Kind::Flag:
            return std::get<bool>(data) ? 1.0f : 0.0f;
    }
    return std::nullopt;
}

bool Value::AsBool() const {
    switch (GetKind()) {
        case Kind::Null:
            return false;
        case Kind::Number: {
            float n = std::get<float>(data);
            // NaN compares unequal to 0, so without the second test it would count as true.
            return n != 0 && !std::isnan(n);
        }
        case Kind::Text:
            // Only emptiness counts, so the texts "0" and "False" are true.
            return !std::get<std::string>(data).empty();
        case Kind::Flag:
            return std::get<bool>(data);
    }
    return false;
}

}  // namespace dialogue
