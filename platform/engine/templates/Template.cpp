/*
 * Builds a template's object tree from JSON text, which arrives either from a file or as bytes in
 * memory. Both loaders hand the text to Parse, which rejects a document that is not an object and
 * gives the rest to a TemplateReader. The reader creates objects recursively, queues each
 * component's fields and fills them in once the tree is complete. Problems inside the tree are
 * logged and skipped, so one bad entry does not discard the template.
 */
#include "engine/templates/Template.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/files/JsonText.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"

namespace engine {

// Reads a template in two passes: first every object and component, then the
// fields, so that references by path can point anywhere in the tree.
class TemplateReader {
public:
    explicit TemplateReader(std::string name) : name_(std::move(name)) {}

    std::unique_ptr<Template> Read(const Json& document) {
        // The root is named after the template; a "name" in the document's top object is not used.
        auto root = ReadObject(document, name_);
        auto result = std::unique_ptr<Template>(new Template(std::move(root)));
        // The context starts at the finished root, so reference paths in fields are resolved from
        // there, whichever object holds the component.
        ReadContext ctx(result->Root(), name_);
        for (const auto& p : pending_) ReadFields(p, ctx);
        return result;
    }

private:
    // Borrowed pointers only: the component belongs to its object in the tree, and fields points
    // into the parsed document. That document must therefore stay alive and unmodified until the
    // second pass ends, which Parse ensures by holding it in a local variable.
    struct PendingFields {
        Component* component;
        const ComponentTypeInfo* type;
        const Json* fields;
    };

    std::unique_ptr<GameObject> ReadObject(const Json& node, std::string name) {
        auto object = Template::NewObject(std::move(name));
        // A malformed node still yields an empty object, so its siblings keep their positions in
        // the child list.
        if (!node.is_object()) {
            log::Debug("template " + name_ + ": object " + object->Path() + " is not a JSON object");
            return object;
        }
        // This context is rooted at the object being read, which is not attached to a parent yet.
        // That is enough here because "active" and "rect" hold no references.
        ReadContext ctx(*object, name_);
        ctx.place = object->Path();
        if (const auto it = node.find("active"); it != node.end()) {
            // Read leaves its output alone on a wrong type, so {"active": "no"} is reported and
            // the object stays active.
            bool active = true;
            fields::Read(active, *it, ctx);
            object->SetActive(active);
        }
        if (const auto it = node.find("rect"); it != node.end()) ReadRect(object->Rect(), *it, ctx);
        if (const auto it = node.find("components"); it != node.end() && it->is_array()) {
            for (const auto& entry : *it) ReadComponent(*object, entry);
        }
        if (const auto it = node.find("children"); it != node.end() && it->is_array()) {
            for (const auto& child : *it) {
                std::string childName = "GameObject";
                if (child.is_object() && child.contains("name") && child["name"].is_string()) {
                    childName = child["name"].get<std::string>();
                }
                // The child's whole subtree is read before it is attached, so objects are linked
                // from the leaves upwards.
                Template::AddChild(*object, ReadObject(child, std::move(childName)));
            }
        }
        return object;
    }

    void ReadComponent(GameObject& object, const Json& entry) {
        // An entry that is not an object gets an empty type name and, when no type is found for
        // it, is skipped like any unknown type.
        const auto type = entry.is_object() ? entry.value("type", std::string()) : std::string();
        const ComponentTypeInfo* info = ComponentRegistry::Find(type);
        if (!info || !info->create) {
            log::Debug("template " + name_ + ": unknown component type \"" + type + "\" on " + object.Path() +
                       " skipped");
            return;
        }
        Component* component = object.AddComponent(info->create());
        if (const auto it = entry.find("enabled"); it != entry.end() && it->is_boolean()) {
            component->SetEnabled(it->get<bool>());
        }
        // Only queued here: a reference may name an object or component that later siblings have
        // yet to create.
        if (const auto it = entry.find("fields"); it != entry.end()) {
            pending_.push_back({component, info, &*it});
        }
    }

    void ReadFields(const PendingFields& p, ReadContext& ctx) const {
        const std::string where = p.component->Owner().Path() + ", " + p.type->name;
        if (!p.fields->is_object()) {
            ctx.place = where;
            ctx.Problem("\"fields\" is not an object");
            return;
        }
        // Walking the JSON keys rather than the declared fields lets misspelt names be reported.
        // Declared fields missing from the JSON keep the values the component was constructed
        // with.
        for (const auto& [key, value] : p.fields->items()) {
            ctx.place = where + "." + key;
            const FieldEntry* field = nullptr;
            // The loop runs on after a match, so the last declaration wins. When a derived type
            // calls Inherit first and then declares a field of the same name, its own entry is the
            // one used.
            for (const auto& f : p.type->fields) {
                if (f.name == key) field = &f;
            }
            if (field) {
                field->read(*p.component, value, ctx);
            } else {
                ctx.Problem("no such field");
            }
        }
    }

    static void ReadRect(RectTransform& rect, const Json& node, ReadContext& ctx) {
        if (!node.is_object()) return ctx.Problem("\"rect\" is not an object");
        // Members that are absent, or whose value has the wrong type, keep what the rectangle
        // already had.
        for (const auto& [key, value] : node.items()) {
            if (key == "anchorMin")
                fields::Read(rect.anchorMin, value, ctx);
            else if (key == "anchorMax")
                fields::Read(rect.anchorMax, value, ctx);
            else if (key == "pivot")
                fields::Read(rect.pivot, value, ctx);
            else if (key == "anchoredPosition")
                fields::Read(rect.anchoredPosition, value, ctx);
            else if (key == "sizeDelta")
                fields::Read(rect.sizeDelta, value, ctx);
            else if (key == "localScale")
                fields::Read(rect.localScale, value, ctx);
            else if (key == "localRotation")
                fields::Read(rect.localRotation, value, ctx);
            else
                ctx.Problem("unknown rectangle member " + key);
        }
    }

    std::string name_;
    std::vector<PendingFields> pending_;
};

std::unique_ptr<Template> Template::Parse(std::string_view json, std::string name) {
    // The depth limit also bounds the recursion in ReadObject, which descends one call per level
    // of children.
    auto parsed = ParseJson<Json>(json, ContentDepth);
    if (!parsed) {
        log::Error("template " + name + " is not valid JSON, or nests too deep");
        return nullptr;
    }
    Json document = std::move(*parsed);
    if (!document.is_object()) {
        log::Error("template " + name + " is not a JSON object");
        return nullptr;
    }
    return TemplateReader(std::move(name)).Read(document);
}

Template::~Template() = default;

std::unique_ptr<GameObject> Template::NewObject(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void Template::AddChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    // The parent link is set first, because child is null once it has been moved into the list.
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

std::shared_ptr<Template> ResourceType<Template>::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::Error("cannot read template " + file.string());
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = file.filename().string();
    // Cuts at the first dot: "Menu.wide.json" gives "Menu". Without a dot, find returns npos and
    // the whole name is kept.
    name = name.substr(0, name.find('.'));
    return Template::Parse(text, std::move(name));
}

std::shared_ptr<Template> ResourceType<Template>::FromBytes(std::string bytes, const AssetOrigin& origin) {
    return Template::Parse(bytes, origin.name);
}

GameObject* Instantiate(const Template& source, GameObject* parent) {
    return Instantiate(source.Root(), parent);
}

}  // namespace engine
