/*
 * Reads whole files as raw bytes and replaces files by way of a temporary one.
 */
#include "Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tool {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::path temporary = target;
    // Appended to the full name, so "a.bin" is written as "a.bin.tmp" in the same folder and the
    // rename stays within one directory.
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename below moves the file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
            return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

}  // namespace tool
