/*
 * Keeps a map ordered by slot, then name; Find searches it through a KeyView so that no string is
 * built, and gives nullptr for a missing entry.
 */
#include "skeleton/Skin.h"

namespace skeleton {

const RegionAttachment* Skin::Find(int slot, std::string_view attachmentName) const {
    const auto it = entries_.find(KeyView{slot, attachmentName});
    return it == entries_.end() ? nullptr : it->second;
}

void Skin::Add(int slot, std::string attachmentName, const RegionAttachment* attachment) {
    entries_.insert_or_assign(Key{slot, std::move(attachmentName)}, attachment);
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, attachment] : other.entries_) entries_.insert_or_assign(key, attachment);
}

}  // namespace skeleton
