#pragma once
// Names of an int enumeration kept as a table beside it: a value's name, and a name (or a
// decimal number that is a member's value) read back. Where two names share a value, the
// one marked as alias still parses but never names the value.
//   constexpr NameEntry<Kind> kKinds[] = {{"gems", Kind::gems}, {"lives", Kind::lives}};
//   NameIn<Kind>(kKinds, Kind::gems) == "gems";  ParseIn<Kind>(kKinds, "8") == Kind::lives
#include <charconv>
#include <optional>
#include <span>
#include <string_view>

#include "game/core/helpers/TextCase.h"

enum class NameCase {
    Exact,   // the name as the table writes it
    Ignore,  // any letter case
};

template <class E>
struct NameEntry {
    std::string_view name;
    E value;
    bool alias = false;  // parses, but the value's name is another entry's
};

// Empty for a value that no entry names.
template <class E>
std::string_view NameIn(std::span<const NameEntry<E>> table, E value) {
    for (const auto& entry : table) {
        if (entry.value == value && !entry.alias) return entry.name;
    }
    return {};
}

template <class E>
std::optional<E> ParseIn(std::span<const NameEntry<E>> table, std::string_view text,
                         NameCase match = NameCase::Exact) {
    for (const auto& entry : table) {
        if (match == NameCase::Exact ? entry.name == text : textcase::EqualIgnoringCase(entry.name, text)) {
            return entry.value;
        }
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    for (const auto& entry : table) {
        if (static_cast<int>(entry.value) == number) return entry.value;
    }
    return std::nullopt;
}
