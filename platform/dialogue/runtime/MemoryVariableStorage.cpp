/*
 * Keeps variables in one map ordered by name, so Enumerate returns a sorted copy. TryGetValue
 * tells an unset name from a stored false, which GetValue cannot do.
 */
#include "dialogue/runtime/MemoryVariableStorage.h"

namespace dialogue {

Value MemoryVariableStorage::GetValue(const std::string& name) {
    auto it = values.find(name);
    return it == values.end() ? Value(false) : it->second;
}

bool MemoryVariableStorage::TryGetValue(const std::string& name, Value& out) {
    auto it = values.find(name);
    if (it == values.end()) return false;
    out = it->second;
    return true;
}

std::vector<std::pair<std::string, Value>> MemoryVariableStorage::Enumerate() const {
    return {values.begin(), values.end()};
}

}  // namespace dialogue
