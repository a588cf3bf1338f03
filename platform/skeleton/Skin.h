#pragma once
// Skin: attachments by slot and attachment name. Skins of one rig combine: AddSkin copies
// another skin's entries in, a later entry for the same slot and name replacing the earlier,
// which is how a look is assembled from part skins. A skin points at attachments its rig
// data owns, so it lives no longer than that data.
//   skeleton::Skin look("fullSkin");
//   look.AddSkin(*data.FindSkin("normal"));
//   look.AddSkin(*data.FindSkin("partywear"));
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"

namespace skeleton {

// A picture region placed on a bone.
struct RegionAttachment {
    std::string name;
    std::string region;  // the atlas region it shows
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
    engine::Color color;
    int index = 0;  // its place among the rig's attachments (renderers key their lookups by it)
};

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    const RegionAttachment* Find(int slot, std::string_view attachmentName) const;
    void Add(int slot, std::string attachmentName, const RegionAttachment* attachment);
    void AddSkin(const Skin& other);
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Key {
        int slot;
        std::string name;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.slot != b.slot ? a.slot < b.slot : std::string_view(a.name) < std::string_view(b.name);
        }
    };
    struct KeyView {
        int slot;
        std::string_view name;
    };

    std::string name_;
    std::map<Key, const RegionAttachment*, KeyLess> entries_;
};

}  // namespace skeleton
