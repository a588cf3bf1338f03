#include "dialogue/runtime/internal/Library.h"

#include "dialogue/program/StringTable.h"

namespace dialogue::detail {

bool Library::Add(const CompiledProgramAsset& asset, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string why;
    std::optional<Program> parsed = ParseProgram(asset.programBytes, &why);
    if (!parsed) return fail(why);
    std::vector<std::pair<std::string, std::string>> table;
    if (asset.baseStringTableCsv) {
        auto read = ReadStringTableCsv(*asset.baseStringTableCsv, &why);
        if (!read) return fail(why);
        table = std::move(*read);
    }
    for (const Node& node : parsed->nodes) {
        if (nodes.contains(node.name)) return fail("node " + node.name + " is already loaded");
    }
    for (const auto& [id, text] : table) {
        if (texts.contains(id)) return fail("line id " + id + " is already loaded");
    }
    for (const Declaration& declaration : parsed->declarations) {
        if (declarations.contains(declaration.name)) return fail(declaration.name + " is already declared");
    }
    // Nodes point into the shared program, which lives as long as any of them is in use.
    auto program = std::make_shared<const Program>(std::move(*parsed));
    for (const Node& node : program->nodes) {
        nodes.emplace(node.name, std::shared_ptr<const Node>(program, &node));
        order.push_back(node.name);
    }
    for (auto& [id, text] : table) texts.emplace(std::move(id), std::move(text));
    for (const Declaration& declaration : program->declarations) {
        declarations.emplace(declaration.name, declaration.value);
    }
    return true;
}

std::shared_ptr<const Node> Library::FindNode(const std::string& name) const {
    auto it = nodes.find(name);
    return it == nodes.end() ? nullptr : it->second;
}

const std::string* Library::FindText(const std::string& id) const {
    auto it = texts.find(id);
    return it == texts.end() ? nullptr : &it->second;
}

const Value* Library::FindDeclaration(const std::string& name) const {
    auto it = declarations.find(name);
    return it == declarations.end() ? nullptr : &it->second;
}

}  // namespace dialogue::detail
