#pragma once
// The atlas pages the avatars hold, one entry per texture path with a count of the records
// holding it: two pagers of one folder (the stage player and the wardrobe's) share a page,
// and it is unloaded only when the last of them lets it go. A page that could not be found
// stands in as the engine's black picture, which is never unloaded.
#include <memory>
#include <string>

namespace engine::ui {
struct Picture;
}

namespace SkeletonPageTable {

// The page at the path (resource path without extension), counted once more; a missing
// page gives the black picture when allowed, else nothing (and counts nothing).
std::shared_ptr<engine::ui::Picture> Acquire(const std::string& path, bool blackWhenMissing);
// One holder fewer; the last one unloads the page (never the black picture).
void Release(const std::string& path);
int HoldersOf(const std::string& path);  // 0 when nobody holds it

}  // namespace SkeletonPageTable
