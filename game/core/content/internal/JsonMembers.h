#pragma once
// Internal: reading the catalogue's and the data files' JSON objects onto records. A
// member that is absent or null leaves the field as it is; a member of the wrong kind
// throws (nlohmann's exceptions, or WrongKind), and the file's parser catches at its call.
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

using Json = nlohmann::ordered_json;

struct WrongKind : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
void ReadMember(const Json& object, const char* name, T& field) {
    const auto it = object.find(name);
    if (it != object.end() && !it->is_null()) it->get_to(field);
}

template <class T>
void ReadMember(const Json& object, const char* name, std::optional<T>& field) {
    const auto it = object.find(name);
    if (it != object.end() && !it->is_null()) field = it->get<T>();
}

// The member as an object (none when absent or null); another kind throws.
inline const Json* ObjectMember(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw WrongKind(std::string(name) + " is not an object");
    return &*it;
}

}  // namespace content
