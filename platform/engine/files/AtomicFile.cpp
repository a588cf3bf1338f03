#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/log/Log.h"

namespace engine::files {
namespace {

bool Fail(const std::filesystem::path& target, const char* step) {
    log::Warning("cannot write " + target.string() + " (" + step + "): " + std::strerror(errno));
    return false;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself survive a power cut; the data is already safe on disk.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string hidden = ".";  // a hidden name beside the target, unique per write
    hidden += target.filename().string();
    hidden += ".tmp-XXXXXX";
    std::string pattern = (folder / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail(target, "create temporary file");
    const char* failedStep = nullptr;
    if (!WriteAll(fd, contents))
        failedStep = "write";
    else if (::fsync(fd) != 0)
        failedStep = "flush";
    if (::close(fd) != 0 && !failedStep) failedStep = "close";
    if (!failedStep && ::rename(name.data(), target.c_str()) != 0) failedStep = "rename";
    if (failedStep) {
        int reason = errno;
        ::unlink(name.data());
        errno = reason;
        return Fail(target, failedStep);
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace engine::files
