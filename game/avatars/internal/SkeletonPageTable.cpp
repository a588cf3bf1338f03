/*
 * Counts the holders of each texture path so that they share one page and the last of them unloads
 * it. Each Acquire that returns a picture must be matched by one Release of the same path.
 */
#include "game/avatars/internal/SkeletonPageTable.h"

#include <unordered_map>

#include "engine/core/TestReset.h"
#include "engine/ui/Picture.h"
#include "game/core/content/ResourcesEx.h"

namespace SkeletonPageTable {
namespace {

struct Entry {
    std::shared_ptr<engine::ui::Picture> picture;
    int holders = 0;
    bool black = false;
};

std::unordered_map<std::string, Entry>& Table() {
    static std::unordered_map<std::string, Entry> table;
    return table;
}

const engine::TestReset reset([] { Table().clear(); });

}  // namespace

std::shared_ptr<engine::ui::Picture> Acquire(const std::string& path, bool blackWhenMissing) {
    auto& table = Table();
    // A black entry does not satisfy a caller that refuses black, so the load is tried again for
    // it.
    if (auto it = table.find(path); it != table.end() && (!it->second.black || blackWhenMissing)) {
        ++it->second.holders;
        return it->second.picture;
    }
    Entry entry;
    entry.picture = ResourcesEx::LoadPicture(path);
    if (!entry.picture) {
        if (!blackWhenMissing) return nullptr;
        entry.picture = engine::ui::Picture::Black();
        entry.black = true;
        if (!entry.picture) return nullptr;
    }
    Entry& kept = table[path];
    // Replacing a black entry keeps its earlier holders counted: with two of them, the new count
    // is 3.
    entry.holders = kept.holders + 1;
    kept = std::move(entry);
    return kept.picture;
}

void Release(const std::string& path) {
    auto& table = Table();
    const auto it = table.find(path);
    if (it == table.end()) return;
    if (--it->second.holders > 0) return;
    if (!it->second.black) engine::ui::Picture::Unload(it->second.picture);
    table.erase(it);
}

int HoldersOf(const std::string& path) {
    const auto it = Table().find(path);
    return it == Table().end() ? 0 : it->second.holders;
}

}  // namespace SkeletonPageTable
