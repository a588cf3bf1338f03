/*
 * Judges a path by its text alone, without touching the disk.
 */
#include "engine/files/SafePath.h"

namespace engine::files {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Searched for anywhere, not per segment, so "a..b" is refused too.
    if (path.find("..") != std::string_view::npos) return false;
    if (path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    if (path.find('%') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    return true;
}

}  // namespace engine::files
