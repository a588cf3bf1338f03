#pragma once
// The packer: turns content source folders into a content storage folder as the
// game's content download reads it:
//   <output>/ASSETS_MV100/PROD.Android.json        boot file of release builds
//   <output>/ASSETS_MV100/DEV.ALPHA.Android.json   boot file of debug builds (the same)
//   <output>/<version>/Android/<package name>      each package
//   <output>/<version>/Android/Android             the manifest package
// A boot file's "URL" is the base address plus "/" plus the version, so the version is
// its last segment. Each package holds its folder's files, named by the package's
// prefix plus the file's path below the folder in lower case, in name order; the
// manifest lists every package's MD5 and dependencies. The same sources give the
// same bytes. Source files whose names begin with "." and script sources (".dlg")
// are left out.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

inline constexpr std::string_view BootFiles[] = {"ASSETS_MV100/PROD.Android.json",
                                                 "ASSETS_MV100/DEV.ALPHA.Android.json"};

struct PackOptions {
    // The first folder holds content.json; a file in a later folder replaces the file of
    // the same path in an earlier one (compiled scripts beside their sources' folder).
    std::vector<std::filesystem::path> sources;
    std::filesystem::path output;
    std::string baseUrl;  // empty: the output folder as a file:// address
};

// Writes the storage; false, with the reason in `error` and the boot files untouched,
// when the sources are not valid content.
bool Pack(const PackOptions& options, std::string& error);

}  // namespace packer
