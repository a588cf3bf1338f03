#pragma once
// Where the script's variables live; the game supplies it. Names reach it as written, "$"
// included. The runner calls GetValue only for real reads of undeclared variables (the game
// reports each read of an unset name), and TryGetValue, which must have no side effect, only
// for declared ones. Value converts implicitly, so SetValue(name, 2.5f), SetValue(name, "text")
// and SetValue(name, true) wrap their argument and call the one SetValue.
#include <string>
#include <utility>
#include <vector>

#include "dialogue/program/Value.h"

namespace dialogue {

class VariableStorage {
public:
    virtual ~VariableStorage() = default;
    virtual void SetValue(const std::string& name, const Value& value) = 0;
    virtual Value GetValue(const std::string& name) = 0;
    virtual bool TryGetValue(const std::string& name, Value& out) = 0;
    virtual void Clear() = 0;
    virtual void ResetToDefaults() = 0;  // the runner's full reset calls it
    virtual std::vector<std::pair<std::string, Value>> Enumerate() const = 0;
};

}  // namespace dialogue
