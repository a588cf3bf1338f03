#pragma once
// Whole-file reading and writing. A write never truncates the target in place: the
// bytes go to a temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the target. A crash or a failed write at any point
// leaves either the old file whole or the new one whole, never a mix. Every file that
// holds player data is written this way. Files it creates are private to the user.
//
// A crash in the middle of a write leaves its hidden temporary behind; start-up sweeps
// them with RemoveLeftoverTemporaries.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// False when any step fails (missing folder, full disk...); the old file, if any, is
// then untouched and no temporary file is left behind. The reason is logged.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

// A file that is there but cannot be read is never taken for a missing one: its data
// may be the player's, and writing a fresh file over it would lose that for good.
enum class ReadStatus {
    Read,        // bytes holds the whole file
    Missing,     // nothing at the path
    Unreadable,  // something is there, but not a readable regular file (logged)
};
struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
};
FileRead ReadFile(const std::filesystem::path& file);

// The file's bytes; nothing when it is missing, not a regular file, or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// True for the name of a temporary that WriteFileAtomically left behind.
bool IsLeftoverTemporary(std::string_view fileName);
// Deletes the leftover temporaries directly inside `folder`; the number deleted.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Test seam: while set, a read or write of a file for which `fault` answers an errno
// value other than 0 fails with it, as a broken disk would. Cleared by the test reset.
using FaultInjector = std::function<int(const std::filesystem::path&)>;
void InjectReadFaults(FaultInjector fault);
void InjectWriteFaults(FaultInjector fault);

}  // namespace engine::files
