/*
 * Expands bracketed plural, ordinal and select calls in a text. ExpandFormatFunctions scans for an
 * opening bracket, FindClose finds its end, and Expand parses the inside and picks the attribute
 * for the value's category. A failure at any step yields none, and the scanner then copies the
 * bracket as plain text. No state is kept between calls.
 */
#include "dialogue/runtime/internal/FormatFunctions.h"

#include <cmath>
#include <map>
#include <optional>

#include "dialogue/program/Value.h"

namespace dialogue::detail {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Parses "name attr=value attr="quoted" ..." (the inside of the brackets).
std::optional<std::pair<std::string, std::map<std::string, std::string>>> ParseCall(std::string_view inside) {
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < inside.size() && IsSpace(inside[i])) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < inside.size() && !IsSpace(inside[i])) ++i;
    std::string name(inside.substr(start, i - start));
    std::map<std::string, std::string> attributes;
    for (skipSpace(); i < inside.size(); skipSpace()) {
        size_t keyStart = i;
        while (i < inside.size() && inside[i] != '=' && !IsSpace(inside[i])) ++i;
        // A word without "=", or an "=" without a key before it, rejects the whole call.
        if (i >= inside.size() || inside[i] != '=' || i == keyStart) return std::nullopt;
        std::string key(inside.substr(keyStart, i - keyStart));
        ++i;
        std::string value;
        if (i < inside.size() && inside[i] == '"') {
            ++i;
            bool closed = false;
            while (i < inside.size()) {
                char c = inside[i++];
                if (c == '\\' && i < inside.size()) {
                    // The character after a backslash is taken as it is, so an escaped quote does
                    // not end the value.
                    value += inside[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    value += c;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < inside.size() && !IsSpace(inside[i])) value += inside[i++];
        }
        // A repeated attribute overwrites the earlier one.
        attributes[key] = value;
    }
    return std::make_pair(std::move(name), std::move(attributes));
}

// Uses the whole part of the number without its sign: 22 gives "two", 112 gives "other" because
// its last two digits are 12, and -1.5 gives "one". The number must be finite.
std::string OrdinalCategory(float number) {
    // fmod comes before the cast, so even a very large float is cut to 0 to 99 and fits an int.
    int lastTwo = static_cast<int>(std::fmod(std::floor(std::fabs(number)), 100.0f));
    if (lastTwo >= 11 && lastTwo <= 13) return "other";
    switch (lastTwo % 10) {
        case 1:
            return "one";
        case 2:
            return "two";
        case 3:
            return "few";
        default:
            return "other";
    }
}

// The expansion of one format function, or none when it is not one.
std::optional<std::string> Expand(std::string_view inside) {
    auto call = ParseCall(inside);
    if (!call) return std::nullopt;
    auto& [name, attributes] = *call;
    auto value = attributes.find("value");
    if (value == attributes.end()) return std::nullopt;
    std::string category;
    if (name == "select") {
        category = value->second;
    } else if (name == "plural" || name == "ordinal") {
        std::optional<float> number = ParseNumber(value->second);
        // Infinity and NaN stop here, because OrdinalCategory could not cast their remainder to an
        // int.
        if (!number || !std::isfinite(*number)) return std::nullopt;
        // Only exactly 1 is "one" for a plural; 0, 1.5 and -1 are "other".
        category = name == "ordinal" ? OrdinalCategory(*number) : (*number == 1 ? "one" : "other");
    } else {
        return std::nullopt;
    }
    auto chosen = attributes.find(category);
    // A select on the word "value" would otherwise find the value attribute itself, so it goes to
    // "other" as an unmatched category does.
    if (category == "value" || chosen == attributes.end()) chosen = attributes.find("other");
    if (chosen == attributes.end()) return std::nullopt;
    std::string out;
    for (char c : chosen->second) {
        if (c == '%') {
            // The value is inserted as spelled in the call, not reformatted from the parsed
            // number: value=3 with other="% apples" gives "3 apples".
            out += value->second;
        } else {
            out += c;
        }
    }
    return out;
}

// Index of the "]" closing the bracket opened at open, skipping quoted attribute values.
size_t FindClose(std::string_view text, size_t open) {
    // A "]" inside quotes does not close the bracket, and a backslash there skips the next
    // character, in step with ParseCall.
    bool quoted = false;
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (quoted && text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && text[i] == ']') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string ExpandFormatFunctions(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            size_t close = FindClose(text, i);
            if (close != std::string_view::npos) {
                if (std::optional<std::string> expanded = Expand(text.substr(i + 1, close - i - 1))) {
                    // The scan resumes after the bracket, so the inserted text is not expanded
                    // again.
                    out += *expanded;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied after a failed bracket, so a format function further inside
        // it is still found.
        out += text[i++];
    }
    return out;
}

}  // namespace dialogue::detail
