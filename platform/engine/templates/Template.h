#pragma once
// Template: a JSON object tree loaded once into prototype objects, which never run
// (no hook, no Update, not found by finds). Instantiate copies the prototypes. A
// loaded template is shared and may be changed by code; later copies follow
// (deactivating the root makes later copies start inactive).
//
//   {
//     "active": true,
//     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//              "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
//              "localScale": [1, 1, 1], "localRotation": 0},
//     "components": [
//       {"type": "CoreNetwork", "fields": {"canvasLoader": {"ref": "Loader"}}},
//       {"type": "Fader", "enabled": false, "fields": {"tint": "#000000CC", "mode": "Fast",
//                                                        "next": {"resource": "Core/ScreenLoader"}}}
//     ],
//     "children": [{"name": "Loader", "active": false, "children": []}]
//   }
//
// Every key may be left out. The root is named after the file. References inside
// the template are paths of names from its root ({"ref": ""} is the root itself);
// {"resource": path} names another resource. Unknown component types are skipped and
// malformed values keep the field's default, each with a debug-build log line.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace engine {

class Template {
public:
    // None, with an error log line, when the text is not a JSON object.
    static std::unique_ptr<Template> Parse(std::string_view json, std::string name);
    ~Template();

    GameObject& Root() const { return *root_; }
    const std::string& Name() const { return root_->Name(); }

private:
    explicit Template(std::unique_ptr<GameObject> root) : root_(std::move(root)) {}
    static std::unique_ptr<GameObject> NewObject(std::string name);
    static void AddChild(GameObject& parent, std::unique_ptr<GameObject> child);

    std::unique_ptr<GameObject> root_;
    friend class TemplateReader;
};

template <>
struct ResourceType<Template> {
    static constexpr ResourceKind kind = ResourceKind::Template;
    static std::shared_ptr<Template> Load(const std::filesystem::path& file);
    static std::shared_ptr<Template> FromBytes(std::string bytes, const AssetOrigin& origin);
};

// A copy of the template's root, named like the template plus "(Clone)".
GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);

}  // namespace engine
