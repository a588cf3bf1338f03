#pragma once
// The player's files whose names come from outside text, and the copy set aside of a file
// that could not be read. Everything lives in the persistent data folder, mostly in "Data".
//
// A name built from a book key (downloaded catalogues name the books) goes through
// AutosaveFileName, which refuses keys that could leave the folder, so that every reader
// and writer of these files skips such a book the same way.
// A file that a loader cannot decipher or parse is moved aside to its name plus ".bad"
// (replacing an older copy) before anything replaces it, so no player data is destroyed
// without a copy: "savegame.dat.bad", "vars.dat.bad".
#include <optional>
#include <string>
#include <string_view>

#include "game/core/hub/App.h"

class LocalFiles {
public:
    static inline const App::Subfolders DataFolder{"Data"};  // where nearly every file lives
    static constexpr std::string_view AsideSuffix = ".bad";

    // "Autosave_" + book key + ".json", or + "_Cloud.json" for a downloaded script; none
    // when the key is empty or holds "/", "\", ".." or NUL.
    static std::optional<std::string> AutosaveFileName(std::string_view bookKey, bool cloud);

    // Renames the file to its name + ".bad". True when it was moved, or there was no file.
    static bool MoveAside(std::string_view file, const App::Subfolders& subfolders);
};
