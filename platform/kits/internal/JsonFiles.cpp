/*
 * Reads, replaces, updates, appends to and removes the kits' JSON files. UpdateJsonFile joins the
 * steps in a fixed order: parent folder, lock, read, the caller's change, atomic write.
 * ReadJsonFile and WriteJsonFile take no lock, so calling them in turn to edit a document can lose
 * another process's change.
 */
#include "kits/internal/JsonFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

#include "engine/files/AtomicFile.h"
#include "engine/files/JsonText.h"
#include "engine/log/Log.h"

namespace kits::detail {
namespace fs = std::filesystem;
namespace {

bool EnsureParent(const fs::path& file) {
    std::error_code ec;
    // The error code is tested, not the result, which is also false when the folder already
    // exists.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec)
        engine::log::Error("kits: cannot create folder " + file.parent_path().string() + ": " + ec.message());
    return !ec;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) return false;
        // write may accept only part of the text; the next round continues after that part.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SetAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        // A rename would replace an earlier damaged copy, so the first free number is taken: with
        // .damaged-1 present, this one becomes .damaged-2.
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) engine::log::Error("kits: cannot set aside " + file.string() + ": " + ec.message());
        return;
    }
}

// Null when the file is missing or damaged; a damaged one is set aside at once, so that
// no later write replaces it.
Json Read(const fs::path& file, bool& read) {
    read = false;
    const auto text = engine::files::ReadWholeFile(file);
    if (!text) return nullptr;
    auto document = engine::ParseJson<Json>(*text, engine::PlayerFileDepth);
    if (!document) {
        engine::log::Error("kits: damaged file " + file.string());
        SetAside(file);
        return nullptr;
    }
    read = true;
    return std::move(*document);
}

// Locks a separate file beside the document, because the atomic write renames a new file into
// place and a lock on the document would stay with the old one. The folder must exist first. The
// lock file is left behind on release.
class FileLock {
public:
    explicit FileLock(const fs::path& file) {
        fs::path lock = file;
        lock += ".lock";
        fd = ::open(lock.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    ~FileLock() {
        if (fd >= 0) ::close(fd);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd = -1;
};

}  // namespace

std::string Dump(const Json& value, int indent) {
    // Non-ASCII text is written as it is. Line breaks inside strings are escaped, so without an
    // indent the result is a single line, as AppendJsonLine needs.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ReadJsonFile(const fs::path& file) {
    bool read = false;
    Json document = Read(file, read);
    // The flag, not the document, shows failure, since a valid file may itself contain just null.
    if (!read) return std::nullopt;
    return document;
}

bool WriteJsonFile(const fs::path& file, const Json& document) {
    return EnsureParent(file) && engine::files::WriteFileAtomically(file, Dump(document, 2) + "\n");
}

bool UpdateJsonFile(const fs::path& file, const std::function<bool(Json&)>& change) {
    if (!EnsureParent(file)) return false;
    FileLock lock(file);
    bool read = false;
    Json document = Read(file, read);
    // Declining to change anything counts as success. The callback must not update the same file
    // again: it would wait for the lock held here.
    if (!change(document)) return true;
    return WriteJsonFile(file, document);
}

bool AppendJsonLine(const fs::path& file, const Json& line) {
    if (!EnsureParent(file)) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // One write per line, so lines from two installs never interleave.
    bool ok = fd >= 0 && WriteAll(fd, Dump(line) + "\n");
    // The descriptor is closed even after a failed write, and an error reported only on closing
    // counts as failure too.
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (!ok) engine::log::Error("kits: cannot append to " + file.string());
    return ok;
}

bool RemoveFile(const fs::path& file) {
    std::error_code ec;
    // A file that is already missing sets no error, so removing it succeeds.
    fs::remove(file, ec);
    if (ec) engine::log::Error("kits: cannot remove " + file.string() + ": " + ec.message());
    return !ec;
}

}  // namespace kits::detail
