#pragma once
// The component registry: component types by name, each with a factory, the fields a
// template may set (also what Instantiate copies) and the methods callable by name
// (animation events, buttons bound in templates). Types register once at start-up
// with RegisterComponent<T>("Name") (engine/templates/ComponentType.h). A type that
// code only ever adds with AddComponent<T> gets a nameless entry by itself, so that
// copies of its objects keep it (without fields).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine {

using Json = nlohmann::ordered_json;
class ReadContext;
class CloneMap;

template <class Owner>
struct BasicFieldEntry {
    std::string name;
    std::function<void(Owner&, const Json&, ReadContext&)> read;
    std::function<void(Owner&, const Owner&, const CloneMap&)> copy;
};
using FieldEntry = BasicFieldEntry<Component>;
using MethodEntry = std::function<void(Component&, const MethodArgument&)>;
using ComponentFactory = std::unique_ptr<Component> (*)();

struct ComponentTypeInfo {
    std::string name;  // "" until registered by name
    ComponentFactory create = nullptr;
    std::vector<FieldEntry> fields;
    std::unordered_map<std::string, MethodEntry> methods;
};

class ComponentRegistry {
public:
    static const ComponentTypeInfo* Find(std::string_view name);
    static const ComponentTypeInfo* Find(std::type_index type);
    // The component's type is registered under this name.
    static bool IsNamed(const Component& component, std::string_view name);
    // The entry of a type, made on first use.
    static ComponentTypeInfo& Entry(std::type_index type, ComponentFactory create);
    static void SetName(ComponentTypeInfo& info, std::string name);
};

// Enum values by name, for template fields. Declared once per enum type.
namespace detail {
using EnumTable = std::vector<std::pair<std::string, long long>>;
void SetEnumTable(std::type_index type, EnumTable table);
const EnumTable* FindEnumTable(std::type_index type);
}  // namespace detail

template <class E>
void DescribeEnum(std::initializer_list<std::pair<std::string_view, E>> values) {
    detail::EnumTable table;
    for (const auto& [name, value] : values)
        table.emplace_back(std::string(name), static_cast<long long>(value));
    detail::SetEnumTable(typeid(E), std::move(table));
}

}  // namespace engine
