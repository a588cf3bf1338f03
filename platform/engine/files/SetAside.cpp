/*
 * Moves a file out of the way under a numbered name beside it, keeping at most SetAsideCopies of
 * them. SetAside finds the slot above the newest copy and, when the top slot is taken, deletes the
 * oldest and shifts the others down first. Companion files, named by a suffix on the main file's
 * name, travel with it. Moves refuse to replace an existing name, so slots must be emptied before
 * they are filled.
 */
#include "engine/files/SetAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(fs::path file, std::string_view suffix) {
    file += std::string(suffix);
    return file;
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symbolic link still counts as occupying the name.
    return fs::exists(fs::symlink_status(file, ec));
}

// A rename that fails rather than replace what is at `to`.
bool MoveNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Other errors, such as a name already taken, are final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link also refuses an existing name.
    return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
}

bool Move(const fs::path& from, const fs::path& to, std::initializer_list<std::string_view> companions) {
    if (!MoveNoReplace(from, to)) {
        log::Error("cannot set aside " + from.string() + " as " + to.string() + ": " + std::strerror(errno));
        return false;
    }
    // The main file has moved by now, so a companion that fails is logged but the move still
    // counts as done.
    for (std::string_view companion : companions) {
        const fs::path part = WithSuffix(from, companion);
        if (Exists(part) && !MoveNoReplace(part, WithSuffix(to, companion)))
            log::Error("cannot set aside " + part.string() + ": " + std::strerror(errno));
    }
    return true;
}

void Remove(const fs::path& copy, std::initializer_list<std::string_view> companions) {
    std::error_code ec;
    fs::remove(copy, ec);
    for (std::string_view companion : companions) fs::remove(WithSuffix(copy, companion), ec);
}

}  // namespace

fs::path SetAsideName(const fs::path& file, int slot) {
    fs::path name = WithSuffix(file, SetAsideSuffix);
    if (slot > 0) name += "." + std::to_string(slot);
    return name;
}

bool IsSetAsideName(std::string_view name) {
    // Undoes SetAsideName from the end: first the companion's suffix, then a slot number of one
    // digit, then the test for the suffix itself. Slot 0 has no number, so ".0" is not stripped.
    for (std::string_view companion : {"-wal", "-shm"}) {
        if (name.ends_with(companion)) name.remove_suffix(companion.size());
    }
    if (name.size() > 2 && name[name.size() - 2] == '.' && name.back() >= '1' &&
        name.back() < '0' + SetAsideCopies)
        name.remove_suffix(2);
    return name.ends_with(SetAsideSuffix);
}

std::optional<fs::path> SetAside(const fs::path& file, std::initializer_list<std::string_view> companions) {
    if (!Exists(file)) return std::nullopt;
    std::vector<fs::path> taken;
    int next = 0;  // just above the newest copy, so that the numbers keep their order
    for (int slot = 0; slot < SetAsideCopies; ++slot) {
        if (!Exists(SetAsideName(file, slot))) continue;
        taken.push_back(SetAsideName(file, slot));
        next = slot + 1;
    }
    // Only the top slot decides this, even with gaps below. Were SetAsideCopies 3 with slots 1 and
    // 2 taken, 1 is deleted, 2 moves to 0 and the file goes to 1.
    if (next == SetAsideCopies) {
        // Full: the oldest goes and the rest close up from the bottom.
        Remove(taken.front(), companions);
        taken.erase(taken.begin());
        next = 0;
        // Going from oldest to newest means each target slot is already vacant. A failed move
        // gives up with the file still in its place.
        for (const fs::path& copy : taken) {
            const fs::path lower = SetAsideName(file, next++);
            if (copy != lower && !Move(copy, lower, companions)) return std::nullopt;
        }
    }
    const fs::path copy = SetAsideName(file, next);
    if (!Move(file, copy, companions)) return std::nullopt;
    log::Error("cannot read " + file.string() + "; kept as " + copy.filename().string());
    return copy;
}

}  // namespace engine::files
