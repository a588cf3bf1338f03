/*
 * Replaces files through a synced temporary and a rename, and reads them back with missing kept
 * apart from unreadable. WriteFileAtomically runs write, flush, close and rename in that order,
 * stops advancing at the first failure and then deletes its temporary. The name it builds is the
 * one IsLeftoverTemporary recognises, so the two must change together. The injected faults sit in
 * two function statics that both paths consult.
 */
#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/TestReset.h"
#include "engine/log/Log.h"

namespace engine::files {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

FaultInjector& ReadFaults() {
    static FaultInjector fault;
    return fault;
}
FaultInjector& WriteFaults() {
    static FaultInjector fault;
    return fault;
}
TestReset reset{[] {
    ReadFaults() = {};
    WriteFaults() = {};
}};

int InjectedFault(const FaultInjector& fault, const std::filesystem::path& file) {
    return fault ? fault(file) : 0;
}

// Reports errno as it stands, so nothing may disturb it between the failing call and this one.
bool Fail(const std::filesystem::path& target, const char* step) {
    log::Warning("cannot write " + target.string() + " (" + step + "): " + std::strerror(errno));
    return false;
}

// write may take fewer bytes than asked: of 10 it may take 4, and the loop goes on with the other
// 6. An interrupted call is retried, and a result of zero counts as failure so that the loop
// cannot spin.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteAll(int fd, std::string_view contents, const std::filesystem::path& target) {
    if (const int injected = InjectedFault(WriteFaults(), target)) {
        errno = injected;
        return false;
    }
    return WriteAll(fd, contents);
}

// Makes the rename itself survive a power cut; the data is already safe on disk.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place by now, so a folder that cannot be opened does not turn the
    // write into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileRead Unreadable(const std::filesystem::path& file, const std::string& reason) {
    log::Error("cannot read " + file.string() + ": " + reason);
    return {ReadStatus::Unreadable, {}};
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent, which open would refuse.
    if (folder.empty()) folder = ".";
    // It has to share the target's folder because a rename cannot cross file systems.
    std::string hidden = ".";  // a hidden name beside the target, unique per write
    hidden += target.filename().string();
    hidden += kTemporaryMark;
    hidden += "XXXXXX";
    std::string pattern = (folder / hidden).string();
    // mkostemp writes the chosen letters into this buffer, so it must be writable and end in NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail(target, "create temporary file");
    const char* failedStep = nullptr;
    if (!WriteAll(fd, contents, target))
        failedStep = "write";
    else if (::fsync(fd) != 0)
        failedStep = "flush";
    // The descriptor is closed even after a failure, but the earlier step stays the one reported.
    if (::close(fd) != 0 && !failedStep) failedStep = "close";
    if (!failedStep && ::rename(name.data(), target.c_str()) != 0) failedStep = "rename";
    if (failedStep) {
        // unlink may overwrite errno, which Fail still has to report.
        int reason = errno;
        ::unlink(name.data());
        errno = reason;
        return Fail(target, failedStep);
    }
    SyncFolder(folder);
    return true;
}

FileRead ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, because status may set ec for a missing path as well.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (ec) return Unreadable(file, ec.message());
    if (status.type() != std::filesystem::file_type::regular) return Unreadable(file, "not a regular file");
    // Comes after the checks above, so a missing file stays Missing even while a fault is set.
    if (const int injected = InjectedFault(ReadFaults(), file))
        return Unreadable(file, std::strerror(injected));
    std::ifstream in(file, std::ios::binary);
    if (!in) return Unreadable(file, std::strerror(errno));
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes, which is not consulted, so it counts as Read with
    // no bytes.
    bytes << in.rdbuf();
    if (in.bad()) return Unreadable(file, "read error");
    return {ReadStatus::Read, std::move(bytes).str()};
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    FileRead read = ReadFile(file);
    if (read.status != ReadStatus::Read) return std::nullopt;
    return std::move(read.bytes);
}

bool IsLeftoverTemporary(std::string_view fileName) {
    // The last mark is the one that counts, as the target's own name may contain it. In
    // ".save.json.tmp-aB3xYz" it starts at 10, and 21 - 10 - 5 leaves the six letters.
    const auto mark = fileName.rfind(kTemporaryMark);
    return fileName.starts_with('.') && mark != std::string_view::npos &&
           fileName.size() - mark - kTemporaryMark.size() == 6;  // mkostemp's six letters
}

// Meant for a time when no write is under way in the folder, since a live temporary has the same
// kind of name. A missing folder yields 0.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!IsLeftoverTemporary(entry.path().filename().string()) || !entry.is_regular_file(ec)) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    if (removed > 0)
        log::Info("removed " + std::to_string(removed) + " unfinished writes in " + folder.string());
    return removed;
}

void InjectReadFaults(FaultInjector fault) {
    ReadFaults() = std::move(fault);
}

void InjectWriteFaults(FaultInjector fault) {
    WriteFaults() = std::move(fault);
}

}  // namespace engine::files
