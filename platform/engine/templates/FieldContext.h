#pragma once
// What reading and copying fields need beside the value: ReadContext resolves
// references while a template is read and reports problems; CloneMap tells, while a
// tree is copied, which copy stands for which original.
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class ReadContext {
public:
    ReadContext(GameObject& templateRoot, std::string templateName)
        : root_(templateRoot), templateName_(std::move(templateName)) {}

    // {"ref": "Panel/Button"} is an object of this template by its path from the root
    // ("" is the root); {"resource": "Core/Popup"} is the root of another template;
    // null is none. Anything else is reported and reads as none.
    GameObject* ObjectAt(const nlohmann::ordered_json& reference);
    void Problem(std::string_view message) const;  // a debug-build log line naming the place

    std::string place;  // "object path, component, field", kept up to date by the reader

private:
    GameObject& root_;
    std::string templateName_;
};

class CloneMap {
public:
    void Add(const Object& original, Object& copy) { map_[&original] = &copy; }
    // The copy of an object inside the copied tree, else the object itself.
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        const auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
