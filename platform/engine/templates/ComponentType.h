#pragma once
// Declaring a component type for templates, once per type:
//
//   // Popup.h
//   class Popup : public engine::Component {
//   public:
//       enum class State { Hidden, AnimatingIn, Idle, AnimatingOut };
//       bool closeOnBackgroundClicked = true;
//       engine::Ref<engine::GameObject> backdrop;
//       std::vector<engine::Ref<PopupButton>> buttons;
//       State state = State::Hidden;
//       void Close(const std::string& tag);
//       static void Describe(engine::ComponentType<Popup>& type);
//   };
//   // Popup.cpp
//   void Popup::Describe(engine::ComponentType<Popup>& type) {
//       type.Field("closeOnBackgroundClicked", &Popup::closeOnBackgroundClicked)
//           .Field("backdrop", &Popup::backdrop)
//           .Field("buttons", &Popup::buttons)
//           .Field("state", &Popup::state)
//           .Method("Close", &Popup::Close);
//   }
//   // at start-up
//   engine::DescribeEnum<Popup::State>({{"Hidden", Popup::State::Hidden}, ...});
//   engine::RegisterComponent<Popup>("Popup");
//   // or, in Popup.cpp, once at static initialisation:
//   static const engine::ComponentRegistration<Popup> registration("Popup");
//
// A derived type starts its Describe with type.Inherit<Popup>(). Field types: bool,
// integers, floats, std::string, enums (by name, or by number), Vector2, Vector3,
// Color, Ref<GameObject>, Ref<any component>, std::shared_ptr<R> of a resource type
// R, std::vector and std::map<std::string, ...> of those, and plain structs that
// declare `static void Describe(engine::Fields<S>&)` the same way. Registered fields
// are also what Instantiate copies; anything else starts at its default in a copy.
// Methods callable by name take no argument, or one std::string, int or float.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/ContainerTraits.h"
#include "engine/templates/Describe.h"
#include "engine/templates/FieldContext.h"

namespace engine {

namespace fields {

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class V>
struct IsSharedResource : std::false_type {};
template <class T>
requires requires {
    ResourceType<T>::kind;
}
struct IsSharedResource<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
template <class V>
concept Record = requires(Fields<V>& f) {
    V::Describe(f);
};

const char* KindOf(const Json& j);
bool ReadVector(float* out, int count, const Json& j);
bool ReadColor(Color& out, const Json& j);
bool ReadEnum(long long& out, std::type_index type, const Json& j, const ReadContext& ctx);

template <class S>
const std::vector<BasicFieldEntry<S>>& RecordFields();

template <class V>
void Read(V& out, const Json& j, ReadContext& ctx) {
    auto wrong = [&](const char* expected) {
        ctx.Problem(std::string("expected ") + expected + ", found " + KindOf(j));
    };
    if constexpr (std::is_same_v<V, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            wrong("a boolean");
    } else if constexpr (std::is_enum_v<V>) {
        long long value = 0;
        if (ReadEnum(value, typeid(V), j, ctx)) out = static_cast<V>(value);
    } else if constexpr (std::is_integral_v<V>) {
        if (j.is_number_integer())
            out = j.get<V>();
        else
            wrong("an integer");
    } else if constexpr (std::is_floating_point_v<V>) {
        if (j.is_number())
            out = j.get<V>();
        else
            wrong("a number");
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            wrong("a string");
    } else if constexpr (std::is_same_v<V, Vector2>) {
        if (!ReadVector(&out.x, 2, j)) wrong("[x, y]");
    } else if constexpr (std::is_same_v<V, Vector3>) {
        if (!ReadVector(&out.x, 3, j)) wrong("[x, y, z]");
    } else if constexpr (std::is_same_v<V, Color>) {
        if (!ReadColor(out, j)) wrong("\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    } else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::Target;
        GameObject* object = ctx.ObjectAt(j);
        if constexpr (std::is_same_v<T, GameObject>) {
            out = object;
        } else {
            out = object ? object->GetComponent<T>() : nullptr;
            if (object && !out) ctx.Problem("the referenced object has no component of the field's type");
        }
    } else if constexpr (IsSharedResource<V>::value) {
        using T = typename IsSharedResource<V>::Target;
        if (j.is_object() && j.contains("resource") && j["resource"].is_string()) {
            out = Resources::Load<T>(j["resource"].get<std::string>());
            if (!out) ctx.Problem("resource not found: " + j["resource"].get<std::string>());
        } else if (j.is_null()) {
            out = nullptr;
        } else {
            wrong("{\"resource\": path}");
        }
    } else if constexpr (IsVector<V>::value) {
        if (!j.is_array()) return wrong("a list");
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) Read(out[i], j[i], ctx);
    } else if constexpr (IsStringMap<V>::value) {
        if (!j.is_object()) return wrong("a map");
        out.clear();
        for (const auto& [key, value] : j.items()) Read(out[key], value, ctx);
    } else if constexpr (Record<V>) {
        if (!j.is_object()) return wrong("an object");
        for (const auto& field : RecordFields<V>()) {
            if (const auto it = j.find(field.name); it != j.end()) field.read(out, *it, ctx);
        }
    } else {
        static_assert(sizeof(V) == 0, "this field type cannot be read from templates");
    }
}

template <class V>
void Copy(V& out, const V& in, const CloneMap& map) {
    if constexpr (IsRef<V>::value) {
        out = map.Map(in.Get());
    } else if constexpr (IsVector<V>::value) {
        out.clear();
        out.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) Copy(out[i], in[i], map);
    } else if constexpr (IsStringMap<V>::value) {
        out.clear();
        for (const auto& [key, value] : in) Copy(out[key], value, map);
    } else if constexpr (Record<V>) {
        for (const auto& field : RecordFields<V>()) field.copy(out, in, map);
    } else {
        out = in;
    }
}

}  // namespace fields

template <class Target, class Storage>
class FieldListBuilder {
public:
    explicit FieldListBuilder(std::vector<BasicFieldEntry<Storage>>& out) : out_(out) {}

    template <class C, class V>
    FieldListBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, Target> || std::is_same_v<C, Target>);
        out_.push_back({std::move(name),
                        [member](Storage& owner, const Json& j, ReadContext& ctx) {
                            fields::Read(static_cast<Target&>(owner).*member, j, ctx);
                        },
                        [member](Storage& copy, const Storage& original, const CloneMap& map) {
                            fields::Copy(static_cast<Target&>(copy).*member,
                                         static_cast<const Target&>(original).*member, map);
                        }});
        return *this;
    }

private:
    std::vector<BasicFieldEntry<Storage>>& out_;
};

template <class S>
const std::vector<BasicFieldEntry<S>>& fields::RecordFields() {
    static const std::vector<BasicFieldEntry<S>> table = [] {
        std::vector<BasicFieldEntry<S>> entries;
        Fields<S> builder(entries);
        S::Describe(builder);
        return entries;
    }();
    return table;
}

template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : info_(info) {}

    template <class C, class V>
    ComponentType& Field(std::string name, V C::*member) {
        FieldListBuilder<T, Component>(info_.fields).Field(std::move(name), member);
        return *this;
    }

    template <class C>
    ComponentType& Method(std::string name, void (C::*method)()) {
        return Add<C>(std::move(name), [method](C& c, const MethodArgument&) { (c.*method)(); });
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*method)(const std::string&)) {
        return Add<C>(std::move(name), [method](C& c, const MethodArgument& a) { (c.*method)(a.text); });
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*method)(std::string)) {
        return Add<C>(std::move(name), [method](C& c, const MethodArgument& a) { (c.*method)(a.text); });
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*method)(int)) {
        return Add<C>(std::move(name), [method](C& c, const MethodArgument& a) { (c.*method)(a.integer); });
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*method)(float)) {
        return Add<C>(std::move(name), [method](C& c, const MethodArgument& a) { (c.*method)(a.number); });
    }

    // The fields and methods of a base component type, declared by its own Describe.
    template <class Base>
    ComponentType& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        ComponentType<Base> base(info_);
        Base::Describe(base);
        return *this;
    }

private:
    template <class C, class F>
    ComponentType& Add(std::string name, F call) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        info_.methods[std::move(name)] = [call](Component& c, const MethodArgument& a) {
            call(static_cast<C&>(static_cast<T&>(c)), a);
        };
        return *this;
    }

    ComponentTypeInfo& info_;
};

// Registers T under `name` with its Describe (when it has one). Registering again
// replaces the declaration.
template <class T>
void RegisterComponent(std::string name) {
    ComponentTypeInfo& info =
        ComponentRegistry::Entry(typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    info.fields.clear();
    info.methods.clear();
    ComponentType<T> type(info);
    if constexpr (requires { T::Describe(type); }) T::Describe(type);
    ComponentRegistry::SetName(info, std::move(name));
}

// Registers a type while the program starts, from a static object in the type's own
// .cpp, so that no central list names every component. Modules whose components
// register this way are linked whole (marivane_module WHOLE_ARCHIVE), or the linker
// would drop the object files nobody calls into.
template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(std::string name) { RegisterComponent<T>(std::move(name)); }
};

}  // namespace engine
