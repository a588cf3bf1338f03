#pragma once
// Writing a package: the packer's one way to make the zip file, and the tests'.
// The output depends only on the entries: every entry carries the same fixed time,
// pictures are stored as they are (already compressed), everything else deflated.
#include <optional>
#include <string>
#include <vector>

namespace engine::packages {

struct PackageEntry {
    std::string assetName;  // as the package lists it
    std::string bytes;
    std::string sourceName;  // the source file's path in its original case; the entry's comment
};

// The package file holding the entries in this order; nothing, with the reason in
// `error`, when libzip fails or two entries share a name.
std::optional<std::string> WritePackage(const std::vector<PackageEntry>& entries,
                                        std::string* error = nullptr);

}  // namespace engine::packages
