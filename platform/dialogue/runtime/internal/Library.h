#pragma once
// Internal to the runner: everything the added programs brought, merged.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dialogue/program/Asset.h"
#include "dialogue/program/Program.h"

namespace dialogue::detail {

class Library {
public:
    // All or nothing: a clash of node name, line id or declaration merges nothing.
    bool Add(const CompiledProgramAsset& asset, std::string* error);

    std::shared_ptr<const Node> FindNode(const std::string& name) const;
    const std::string* FindText(const std::string& id) const;
    const Value* FindDeclaration(const std::string& name) const;
    const std::vector<std::string>& NodeNames() const { return order; }

private:
    std::unordered_map<std::string, std::shared_ptr<const Node>> nodes;
    std::vector<std::string> order;
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, Value> declarations;
};

}  // namespace dialogue::detail
