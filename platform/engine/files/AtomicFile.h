#pragma once
// Whole-file reading and writing. A write never truncates the target in place: the
// bytes go to a temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the target. A crash or a failed write at any point
// leaves either the old file whole or the new one whole, never a mix. Every file that
// holds player data is written this way. Files it creates are private to the user.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// False when any step fails (missing folder, full disk...); the old file, if any, is
// then untouched and no temporary file is left behind. The reason is logged.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

// The file's bytes; nothing when it is missing, not a regular file, or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine::files
