/*
 * Merges the nodes, texts and declarations of added programs into lookup tables. Add first checks
 * the asset against what is already loaded and only then inserts, so a clash found halfway has
 * nothing to undo. The finders report an unknown name as null or none and leave the error to the
 * caller.
 */
#include "dialogue/runtime/internal/Library.h"

namespace dialogue::detail {

bool Library::Add(const CompiledProgramAsset& asset, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!asset.program) return fail("the asset holds no program");
    const Program& program = *asset.program;
    const StringTable* table = asset.baseStringTable.get();
    for (const Node& node : program.nodes) {
        if (nodes.contains(node.name)) return fail("node " + node.name + " is already loaded");
    }
    for (size_t i = 0; table && i < table->Size(); ++i) {
        if (texts.contains((*table)[i].id))
            return fail("line id " + std::string((*table)[i].id) + " is already loaded");
    }
    for (const Declaration& declaration : program.declarations) {
        if (declarations.contains(declaration.name)) return fail(declaration.name + " is already declared");
    }
    // Nodes and texts point into the shared program and table, which live as long as any of
    // them is in use.
    for (const Node& node : program.nodes) {
        // Shares ownership of the whole program while pointing at one node, so a caller holding
        // the node keeps the program alive.
        nodes.emplace(node.name, std::shared_ptr<const Node>(asset.program, &node));
        order.push_back(node.name);
    }
    if (table) {
        texts.reserve(texts.size() + table->Size());
        for (size_t i = 0; i < table->Size(); ++i) texts.emplace((*table)[i].id, (*table)[i].text);
        // Keys and values in texts are views into this table, so the library must hold it as long
        // as they are there.
        tables.push_back(asset.baseStringTable);
    }
    for (const Declaration& declaration : program.declarations) {
        declarations.emplace(declaration.name, declaration.value);
    }
    return true;
}

std::shared_ptr<const Node> Library::FindNode(const std::string& name) const {
    auto it = nodes.find(name);
    return it == nodes.end() ? nullptr : it->second;
}

std::optional<std::string_view> Library::FindText(std::string_view id) const {
    auto it = texts.find(id);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

// The pointer leads into the map, so it must not be used after the library is replaced.
const Value* Library::FindDeclaration(const std::string& name) const {
    auto it = declarations.find(name);
    return it == declarations.end() ? nullptr : &it->second;
}

}  // namespace dialogue::detail
