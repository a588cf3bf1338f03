/*
 * Keeps one process-wide set of tables that map component types and names to their descriptions,
 * and enum types to their value names. Entry creates a description by type, and SetName then makes
 * it reachable by name as well. Lookups return null for anything unknown.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<ComponentTypeInfo>> byType;
    std::unordered_map<std::string, ComponentTypeInfo*> byName;
    std::unordered_map<std::type_index, detail::EnumTable> enums;
};

Registry& TheRegistry() {
    // Built on the first call, so registrations made from static objects in other source files
    // work whatever order those files initialise in.
    static Registry registry;
    return registry;
}

}  // namespace

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto& r = TheRegistry();
    const auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) {
    auto& r = TheRegistry();
    const auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second.get();
}

bool ComponentRegistry::IsNamed(const Component& component, std::string_view name) {
    // typeid on a reference yields the object's dynamic type, so a derived component does not
    // match its base's name.
    const ComponentTypeInfo* info = Find(std::type_index(typeid(component)));
    return info && info->name == name;
}

ComponentTypeInfo& ComponentRegistry::Entry(std::type_index type, ComponentFactory create) {
    auto& slot = TheRegistry().byType[type];
    if (!slot) slot = std::make_unique<ComponentTypeInfo>();
    // The first non-null factory stays; later calls for the same type leave it alone.
    if (!slot->create) slot->create = create;
    return *slot;
}

void ComponentRegistry::SetName(ComponentTypeInfo& info, std::string name) {
    auto& byName = TheRegistry().byName;
    if (auto it = byName.find(name); it != byName.end() && it->second != &info) {
        log::Warning("component type name registered twice: " + name);
    }
    // Renaming a type from "A" to "B" drops the "A" key, so the old name stops finding it.
    if (!info.name.empty()) byName.erase(info.name);
    info.name = name;
    byName[std::move(name)] = &info;
}

void detail::SetEnumTable(std::type_index type, EnumTable table) {
    TheRegistry().enums[type] = std::move(table);
}

const detail::EnumTable* detail::FindEnumTable(std::type_index type) {
    auto& enums = TheRegistry().enums;
    const auto it = enums.find(type);
    return it == enums.end() ? nullptr : &it->second;
}

namespace detail {
void EnsureFactory(std::type_index type, ComponentFactory create) {
    ComponentRegistry::Entry(type, create);
}
}  // namespace detail

}  // namespace engine
