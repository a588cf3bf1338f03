// Game: writing the save file, the delayed cloud upload and the autosave clean-up.
#include "engine/log/Log.h"
#include "game/core/content/LibraryData.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/ports/OnlineAccount.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/core/settings/Version.h"
#include "game/core/time/NetworkTime.h"

void Game::Save(bool force, bool updateTS) {
    if (!Savegame.is_object() || Savegame.empty()) return;
    if (!dirty && !force) return;

    const std::string now = std::to_string(NetworkTime::NowTS());
    if (updateTS) SetString("timestamp", now, &progress(), "/progress/timestamp");
    if (!status().empty()) {
        if (!status().contains("creationts")) SetString("creationts", now, &status(), "/status/creationts");
        if (!status().contains("creationversion")) {
            SetString("creationversion", ApplicationVersion, &status(), "/status/creationversion");
        }
    }
    // Collected before the node is taken: it may add members to the root, which moves them all.
    const std::string summary = SummaryCollect();
    SetString("summary", summary, &progress(), "/progress/summary");

    // A failed write leaves the tree dirty, so the next save tries again.
    dirty = !WriteFile();
    SaveCloud();
}

bool Game::WriteFile() {
    std::string printed;
    try {
        // Texts that are not valid UTF-8 are printed with U+FFFD rather than failing the save.
        printed = Savegame.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const Json::exception& e) {
        engine::log::Error(std::string("cannot print the save game: ") + e.what());
        return false;
    }
    const auto cipherText = Encrypter::EncryptRijndael(printed, Settings::Current().savePassPhrase);
    if (!cipherText) {
        engine::log::Error("cannot encipher the save game");
        return false;
    }
    return LocalFiles::Write(SAVEGAME_ENCRYPTED_FILE, *cipherText);
}

void Game::SaveCloud() {
    StopRoutine(uploadWait);
    uploadWait = StartRoutine(UploadCloud());
}

engine::Routine Game::UploadCloud() {
    co_await engine::WaitForSeconds(UploadDelaySeconds);
    if (const std::string timestamp = Timestamp(); !timestamp.empty()) {
        dictToUpload["/progress/timestamp"] = timestamp;
    }
    dictToUpload["/progress/summary"] = Summary();
    // A refused upload (backend not running, nobody signed in) keeps its paths for the next.
    if (Port<OnlineAccount>::Get().SaveCloud(dictToUpload)) dictToUpload.clear();
    uploadWait = 0;
}

void Game::KeepForNextUpload(const std::map<std::string, std::string>& paths) {
    dictToUpload.insert(paths.begin(), paths.end());  // insert keeps a value already there
}

void Game::DeleteAutosaves() {
    const LibraryData* catalogue = App::Library();
    if (!catalogue) return;
    for (const LibraryData::BookGroupRef& group : catalogue->GetSortedBooksGroups()) {
        for (const LibraryData::BookRef& book : group->books) {
            for (const bool cloud : {false, true}) {
                const auto name = LocalFiles::AutosaveFileName(book->key, cloud);
                if (!name) {
                    engine::log::Warning(
                        "a catalogue book key cannot name a file; its autosaves are skipped");
                    break;
                }
                // Every file is tried: one that cannot be deleted does not keep the others.
                if (!App::DeleteFile(*name, LocalFiles::DataFolder))
                    engine::log::Warning("cannot delete the autosave " + *name);
            }
        }
    }
}
