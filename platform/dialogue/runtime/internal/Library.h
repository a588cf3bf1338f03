#pragma once
// Internal to the runner: everything the added programs brought, merged.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    // Points into a table the library holds; none for an unknown id.
    std::optional<std::string_view> FindText(std::string_view id) const;
    const Value* FindDeclaration(const std::string& name) const;
    const std::vector<std::string>& NodeNames() const { return order; }

private:
    std::unordered_map<std::string, std::shared_ptr<const Node>> nodes;
    std::vector<std::string> order;
    std::vector<std::shared_ptr<const StringTable>> tables;        // what texts points into
    std::unordered_map<std::string_view, std::string_view> texts;  // line id → text
    std::unordered_map<std::string, Value> declarations;
};

}  // namespace dialogue::detail
