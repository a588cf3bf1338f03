#pragma once
// The player's files: reading and writing them, the names that come from outside text,
// and the copies set aside of files that could not be read. Everything lives in the
// persistent data folder, mostly in "Data".
//
// A name built from a book key (downloaded catalogues name the books) goes through
// AutosaveFileName, which refuses keys that could leave the folder, so that every reader
// and writer of these files skips such a book the same way.
//
// The player's data is never written over unless it was read:
//   - a file that is there but cannot be read (an I/O error, no permission, a folder in
//     its place) is left as it is and held: no write replaces it for the rest of the run,
//     and the player is told that the progress could not be read;
//   - a file that was read but cannot be deciphered or parsed is set aside (MoveAside)
//     before anything replaces it: "savegame.dat.bad", then "savegame.dat.bad.1"..., the
//     five newest copies kept. One that cannot be moved is held.
// A write that fails is logged as an error once per streak of failures of that file; the
// caller keeps its data and writes again at its next save point. The third failure in a
// row tells the player that the progress cannot be saved.
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/AtomicFile.h"
#include "game/core/hub/App.h"

class LocalFiles {
public:
    static inline const App::Subfolders DataFolder{"Data"};  // where nearly every file lives
    static constexpr int FailedWritesBeforeNotice = 3;

    // "Autosave_" + book key + ".json", or + "_Cloud.json" for a downloaded script; none
    // when the key is empty or holds "/", "\", ".." or NUL.
    static std::optional<std::string> AutosaveFileName(std::string_view bookKey, bool cloud);

    // A file of the data folder, without its byte-order mark. Unreadable holds the file.
    static engine::files::FileRead Read(std::string_view file);
    // Replaces a file of the data folder atomically; false when it failed or the file is held.
    static bool Write(std::string_view file, std::string_view text);
    static bool IsHeld(std::string_view file);

    // Sets the file aside. True when it was moved, or there was no file.
    static bool MoveAside(std::string_view file, const App::Subfolders& subfolders);

    // Start-up: deletes the temporaries that writes cut short by a crash left behind.
    static void RemoveLeftoverTemporaries();
};
