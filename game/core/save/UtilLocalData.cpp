// The wipe of the player's local data, for account deletion and the debug reset. Every
// step runs even when an earlier one fails, so a stuck file never leaves the rest behind;
// what could not be deleted goes back to the caller, which decides what follows.
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/files/SetAside.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/ports/OnlineAccount.h"
#include "game/core/ports/Port.h"

namespace Core {
namespace {

namespace fs = std::filesystem;

constexpr std::array PlayerFiles = {"dailyPrizes.json", "dailyPrizes.dat",  "savegame.json",
                                    "savegame.dat",     "vars.json",        "vars.dat",
                                    "inbox.json",       "inbox.dat",        "pending.json",
                                    "pending.dat",      "backup_vars.json", "backup_vars.dat"};

// Files of the data folder that the wipe takes besides the player files: episode
// autosaves of any book, copies set aside by the loaders, unfinished atomic writes.
bool IsSweptFile(const std::string& name) {
    const bool autosave = name.starts_with("Autosave_") && name.ends_with(".json");
    const bool setAside = engine::files::IsSetAsideName(name);
    const bool unfinishedWrite = engine::files::IsLeftoverTemporary(name);
    return autosave || setAside || unfinishedWrite;
}

class Wipe {
public:
    void File(const fs::path& file, const std::string& shownAs) {
        std::error_code error;
        fs::remove(file, error);
        if (error) Failed(shownAs, error);
    }

    void Folder(const fs::path& folder, const std::string& shownAs) {
        std::error_code error;
        fs::remove_all(folder, error);  // a missing folder is no error
        if (error) Failed(shownAs, error);
    }

    void SweepDataFolder(const fs::path& dataFolder) {
        std::error_code error;
        fs::directory_iterator entries(dataFolder, error);
        if (error) {
            if (error != std::errc::no_such_file_or_directory) Failed("Data", error);
            return;
        }
        for (const fs::directory_entry& entry : entries) {
            const std::string name = entry.path().filename().string();
            if (IsSweptFile(name) && !entry.is_directory(error)) File(entry.path(), "Data/" + name);
        }
    }

    void Preferences() {
        engine::prefs::Table& table = engine::prefs::Shared();
        if (!table.DeleteAll() || !table.Save()) failures.emplace_back("preferences");
    }

    std::vector<std::string> failures;

private:
    void Failed(const std::string& shownAs, const std::error_code& error) {
        engine::log::Error("the wipe of the local data cannot delete " + shownAs + ": " + error.message());
        failures.push_back(shownAs);
    }
};

}  // namespace

std::vector<std::string> Util::DeleteLocalData() {
    Port<OnlineAccount>::Get().SignOutEverywhere();

    Wipe wipe;
    const fs::path data = engine::folders::PersistentData() / LocalFiles::DataFolder.front();
    wipe.SweepDataFolder(data);
    for (const char* name : PlayerFiles) wipe.File(data / name, "Data/" + std::string(name));
    wipe.Folder(engine::folders::PersistentData() / "AssetBundleInfo", "AssetBundleInfo");
    wipe.Folder(engine::folders::TemporaryCache() / "AssetBundleCache", "AssetBundleCache");
    // A preference table found damaged was set aside beside the live one: player data too.
    const fs::path table = engine::folders::PersistentData() / engine::prefs::FileName;
    for (int slot = 0; slot < engine::files::SetAsideCopies; ++slot) {
        for (const char* companion : {"", "-wal", "-shm"}) {
            fs::path copy = engine::files::SetAsideName(table, slot);
            copy += companion;
            wipe.File(copy, copy.filename().string());
        }
    }
    wipe.Preferences();
    return wipe.failures;
}

}  // namespace Core
