#pragma once
// Copies set aside: a file that could not be read is renamed beside itself before anything
// replaces it, so that the data in it is never destroyed. A copy is never overwritten: the
// first is "<name>.bad", the next "<name>.bad.1", up to "<name>.bad.4"; with all five
// taken, the oldest goes and the others move down one, so the lowest number is the oldest.
// Companions (a database's "-wal" and "-shm" files) travel with their file and keep their
// suffix: "preferences.db.bad.1-wal".
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine::files {

inline constexpr int SetAsideCopies = 5;
inline constexpr std::string_view SetAsideSuffix = ".bad";

// The name of the copy in `slot` (0 = "<name>.bad").
std::filesystem::path SetAsideName(const std::filesystem::path& file, int slot);

// True for a name that SetAside gives, a companion's included: "x.bad", "x.bad.3-wal".
bool IsSetAsideName(std::string_view fileName);

// Moves the file (and the companions that exist) aside; the copy's path, or nothing
// when there was no file or it could not be moved (logged as an error).
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              std::initializer_list<std::string_view> companions = {});

}  // namespace engine::files
