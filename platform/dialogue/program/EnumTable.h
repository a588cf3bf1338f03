#pragma once
// The check behind every table that pairs an enum with its names: row i describes the
// enumerator first + i, and no name appears twice. With it, adding an enumerator cannot shift
// the names or codes of the others, since any mismatch stops the build.
#include <cstddef>

namespace dialogue {

template <typename Table, typename ValueOf, typename NameOf>
constexpr bool InOrderAndUnique(const Table& table, size_t first, ValueOf value, NameOf name) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (static_cast<size_t>(value(table[i])) != first + i) return false;
        for (size_t j = 0; j < i; ++j) {
            if (name(table[j]) == name(table[i])) return false;
        }
    }
    return true;
}

}  // namespace dialogue
