/*
 * Guards the player's files with two tables that last for the run: the held names and each file's
 * streak of failed writes. Read and MoveAside add to the held names and Write refuses them, so the
 * guard protects an unreadable file only if it is read before it is written.
 */
#include "game/core/files/LocalFiles.h"

#include <map>
#include <set>

#include "engine/core/TestReset.h"
#include "engine/files/Folders.h"
#include "engine/files/SafePath.h"
#include "engine/files/SetAside.h"
#include "engine/log/Log.h"
#include "game/core/files/PlayerNotice.h"

namespace {

std::set<std::string, std::less<>> held;               // not to be written over this run
std::map<std::string, int, std::less<>> failedWrites;  // the running streak per file
engine::TestReset reset{[] {
    held.clear();
    failedWrites.clear();
}};

// The insertion succeeds only the first time, so the player is told once per file. The name is
// kept without its subfolder.
void Hold(std::string_view file) {
    if (held.emplace(file).second) PlayerNotice::Tell(PlayerNotice::ProgressUnreadable);
}

}  // namespace

std::optional<std::string> LocalFiles::AutosaveFileName(std::string_view bookKey, bool cloud) {
    if (!engine::files::IsSafeRelativePath(bookKey) || bookKey.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string name = "Autosave_";
    name.append(bookKey).append(cloud ? "_Cloud.json" : ".json");
    return name;
}

engine::files::FileRead LocalFiles::Read(std::string_view file) {
    engine::files::FileRead read = App::ReadText(file, DataFolder);
    if (read.status == engine::files::ReadStatus::Unreadable) Hold(file);
    return read;
}

bool LocalFiles::Write(std::string_view file, std::string_view text) {
    // Comes before the streak, so refused writes do not count as failures.
    if (IsHeld(file)) return false;
    int& streak = failedWrites[std::string(file)];
    if (App::SaveText(file, DataFolder, text)) {
        if (streak > 0) engine::log::Info(std::string(file) + " is written again");
        streak = 0;
        return true;
    }
    if (++streak == 1)
        engine::log::Error("cannot write " + std::string(file) + "; trying again at the next save");
    // Equality gives one notice per streak: of failures 1, 2, 3 and 4, the first is logged and the
    // third tells the player. A success sets the count back to 0.
    if (streak == FailedWritesBeforeNotice) PlayerNotice::Tell(PlayerNotice::ProgressNotSaved);
    return false;
}

bool LocalFiles::IsHeld(std::string_view file) {
    return held.contains(file);
}

bool LocalFiles::MoveAside(std::string_view file, const App::Subfolders& subfolders) {
    const std::filesystem::path from = App::GetPersistentPath(file, subfolders);
    // symlink_status does not follow links, so a dangling link still counts as something to move.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, error)))
        return true;  // nothing to keep
    if (engine::files::SetAside(from)) return true;
    Hold(file);
    return false;
}

void LocalFiles::RemoveLeftoverTemporaries() {
    engine::files::RemoveLeftoverTemporaries(engine::folders::PersistentData());
    engine::files::RemoveLeftoverTemporaries(App::GetPersistentPath("", DataFolder));
}
