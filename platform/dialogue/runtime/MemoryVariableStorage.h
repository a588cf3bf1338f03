#pragma once
// A variable storage in memory, for the command-line tool and tests. Like the game's storage,
// an unset name reads as false and ResetToDefaults keeps the values; Clear empties it.
#include <map>

#include "dialogue/runtime/VariableStorage.h"

namespace dialogue {

class MemoryVariableStorage : public VariableStorage {
public:
    void SetValue(const std::string& name, const Value& value) override { values[name] = value; }
    Value GetValue(const std::string& name) override;
    bool TryGetValue(const std::string& name, Value& out) override;
    void Clear() override { values.clear(); }
    void ResetToDefaults() override {}
    std::vector<std::pair<std::string, Value>> Enumerate() const override;

private:
    std::map<std::string, Value> values;
};

}  // namespace dialogue
