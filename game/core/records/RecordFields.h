#pragma once
// Records in their JSON form. A record lists its members once, each a name and a field,
// and that one list both reads and writes it:
//   template <>
//   struct records::FieldTable<Volume> {
//       static constexpr auto fields = std::tuple{records::Field("name", &Volume::name),
//                                                 records::Field("episodes", &Volume::episodes)};
//   };
//   engine::Result<Volume> volume = records::Read<Volume>(json);
//   records::Json json = records::Write(volume.value());  // members in list order
//
// Reading starts from the record as constructed (or as handed in). A member that is absent
// or null leaves its field; members the list does not name are skipped; a record must be an
// object, and a member of the wrong kind fails the whole record with a text naming it. A
// field converts as nlohmann converts it (an int takes 2.7 as 2 and true as 1, an int64_t
// refuses true), but for:
//   - WholeNumber: an integer within the field's range, nothing else;
//   - ObjectField: a JSON object only, kept as it stands;
//   - nested records, value types with a ValueForm, file-order maps, and lists and maps
//     holding them: read here by the same rules, each element as a present member (a
//     null element is not skipped).
// An optional field is present once its member is (an empty list included); it is written
// as null when none, or left out (OmittedWhenNone). Nothing here throws: the library's
// conversions are caught at their calls.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/files/JsonText.h"
#include "engine/templates/ContainerTraits.h"

namespace records {

using Json = nlohmann::ordered_json;

// Specialised per record, before its first use: static constexpr auto fields = std::tuple{...}.
// A record whose stray non-object values have always read as its defaults also says
// static constexpr bool nonObjectsReadAsDefaults = true.
template <class S>
struct FieldTable;

// Specialised per value type with a form of its own:
//   static engine::Result<V> Read(const Json& json);  static Json Write(const V& value);
template <class V>
struct ValueForm;

enum class Form {
    Converted,    // nlohmann's own conversion
    WholeNumber,  // an integer within the field's range
    Object,       // a JSON object, kept as it stands
};

template <class S, class T, Form form = Form::Converted, bool omitWhenNone = false>
struct Member {
    const char* name;
    T S::*field;
};

template <class S, class T>
constexpr Member<S, T> Field(const char* name, T S::*field) {
    return {name, field};
}

// nlohmann would wrap a larger number or take a fraction silently.
template <class S>
constexpr Member<S, std::int32_t, Form::WholeNumber> WholeNumber(const char* name, std::int32_t S::*field) {
    return {name, field};
}

template <class S>
constexpr Member<S, Json, Form::Object> ObjectField(const char* name, Json S::*field) {
    return {name, field};
}

template <class S, class T>
constexpr Member<S, std::optional<T>, Form::Converted, true> OmittedWhenNone(const char* name,
                                                                             std::optional<T> S::*field) {
    return {name, field};
}

template <class S>
engine::Result<S> Read(const Json& json, S record = S());
template <class V>
engine::Result<V> ReadValue(const Json& json);

namespace detail {

template <class V>
concept Record = requires {
    FieldTable<V>::fields;
};
template <class V>
concept HasForm = requires(const Json& json, const V& value) {
    ValueForm<V>::Read(json);
    ValueForm<V>::Write(value);
};
template <class S>
constexpr bool NonObjectsReadAsDefaults() {
    if constexpr (requires { FieldTable<S>::nonObjectsReadAsDefaults; })
        return FieldTable<S>::nonObjectsReadAsDefaults;
    return false;
}

template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
using engine::fields::IsStringMap;
using engine::fields::IsVector;
template <class V>
struct IsFileOrderMap : std::false_type {};
template <class E, class L, class A>
struct IsFileOrderMap<nlohmann::ordered_map<std::string, E, L, A>> : std::true_type {};

// What nlohmann cannot convert as the records want it, so it is read and written here.
template <class V>
constexpr bool Ours() {
    if constexpr (Record<V> || HasForm<V> || IsFileOrderMap<V>::value)
        return true;
    else if constexpr (IsVector<V>::value)
        return Ours<typename V::value_type>();
    else if constexpr (IsStringMap<V>::value)
        return Ours<typename V::mapped_type>();
    return false;
}

inline engine::Result<std::int32_t> ReadWholeNumber(const Json& json) {
    if (!json.is_number_integer()) return engine::Failure("not an integer");
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    const bool inRange = json.is_number_unsigned()
                             ? json.get<std::uint64_t>() <= std::uint64_t{highest}
                             : json.get<std::int64_t>() >= lowest && json.get<std::int64_t>() <= highest;
    if (!inRange) return engine::Failure("out of range");
    return static_cast<std::int32_t>(json.get<std::int64_t>());
}

template <class T, Form form>
engine::Result<T> ReadField(const Json& json) {
    if constexpr (IsOptional<T>::value) {
        auto inner = ReadField<typename T::value_type, form>(json);
        if (!inner) return engine::Failure(inner.error());
        return T(std::move(inner).value());
    } else if constexpr (form == Form::WholeNumber) {
        return ReadWholeNumber(json);
    } else if constexpr (form == Form::Object) {
        if (!json.is_object()) return engine::Failure("not an object");
        return json;
    } else {
        return ReadValue<T>(json);
    }
}

// False, with the failure set, when the member is there but does not read.
template <class S, class T, Form form, bool omit>
bool ReadInto(const Json& object, const Member<S, T, form, omit>& member, S& record,
              std::optional<std::string>& failure) {
    const auto it = object.find(member.name);
    if (it == object.end() || it->is_null()) return true;
    auto value = ReadField<T, form>(*it);
    if (!value) {
        failure = std::string(member.name) + ": " + value.error();
        return false;
    }
    record.*member.field = std::move(value).value();
    return true;
}

template <class V>
Json WriteValue(const V& value);

template <class S, class T, Form form, bool omit>
void WriteInto(Json& object, const Member<S, T, form, omit>& member, const S& record) {
    const T& field = record.*member.field;
    if constexpr (IsOptional<T>::value) {
        if (field)
            object[member.name] = WriteValue(*field);
        else if constexpr (!omit)
            object[member.name] = nullptr;
    } else {
        object[member.name] = WriteValue(field);
    }
}

}  // namespace detail

// The text as JSON, nested no deeper than maxDepth: player files pass
// engine::PlayerFileDepth, content and server answers engine::ContentDepth.
inline engine::Result<Json> Parse(std::string_view text, int maxDepth = engine::ContentDepth) {
    auto json = engine::ParseJson<Json>(text, maxDepth);
    if (!json)
        return engine::Failure("parse error, or nested deeper than " + std::to_string(maxDepth) + " levels");
    return std::move(*json);
}

template <class S>
engine::Result<S> Read(const Json& json, S record) {
    if (!json.is_object()) {
        if constexpr (detail::NonObjectsReadAsDefaults<S>()) return record;
        return engine::Failure("not an object");
    }
    std::optional<std::string> failure;
    std::apply([&](const auto&... member) { (detail::ReadInto(json, member, record, failure) && ...); },
               FieldTable<S>::fields);
    if (failure) return engine::Failure(*failure);
    return record;
}

// Any value a field may hold, read as a present member is.
template <class V>
engine::Result<V> ReadValue(const Json& json) {
    if constexpr (detail::Record<V>) {
        return Read<V>(json);
    } else if constexpr (detail::HasForm<V>) {
        return ValueForm<V>::Read(json);
    } else if constexpr (detail::Ours<V>() && detail::IsVector<V>::value) {
        if (!json.is_array()) return engine::Failure("not a list");
        V list;
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto element = ReadValue<typename V::value_type>(json[i]);
            if (!element) return engine::Failure("[" + std::to_string(i) + "]: " + element.error());
            list.push_back(std::move(element).value());
        }
        return list;
    } else if constexpr (detail::Ours<V>()) {
        if (!json.is_object()) return engine::Failure("not an object");
        V map;
        for (const auto& [key, member] : json.items()) {
            auto element = ReadValue<typename V::mapped_type>(member);
            if (!element) return engine::Failure(key + ": " + element.error());
            map.emplace(key, std::move(element).value());
        }
        return map;
    } else {
        try {
            return json.get<V>();
        } catch (const Json::exception& error) {
            return engine::Failure(error.what());
        }
    }
}

// One member outside a table, by the same rules; none when it is absent or null.
template <class V>
engine::Result<std::optional<V>> ReadMember(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::optional<V>();
    auto value = ReadValue<V>(*it);
    if (!value) return engine::Failure(std::string(name) + ": " + value.error());
    return std::optional<V>(std::move(value).value());
}

// Parse and ReadValue in one.
template <class V>
engine::Result<V> ReadText(std::string_view text, int maxDepth = engine::ContentDepth) {
    const auto json = Parse(text, maxDepth);
    if (!json) return engine::Failure(json.error());
    return ReadValue<V>(json.value());
}

template <class S>
Json Write(const S& record) {
    Json json = Json::object();
    std::apply([&](const auto&... member) { (detail::WriteInto(json, member, record), ...); },
               FieldTable<S>::fields);
    return json;
}

namespace detail {

template <class V>
Json WriteValue(const V& value) {
    if constexpr (Record<V>) {
        return Write(value);
    } else if constexpr (HasForm<V>) {
        return ValueForm<V>::Write(value);
    } else if constexpr (Ours<V>() && IsVector<V>::value) {
        Json list = Json::array();
        for (const auto& element : value) list.push_back(WriteValue(element));
        return list;
    } else if constexpr (Ours<V>()) {
        Json map = Json::object();
        for (const auto& [key, element] : value) map[key] = WriteValue(element);
        return map;
    } else {
        return Json(value);
    }
}

}  // namespace detail
}  // namespace records
