/*
 * Builds the packages named in content.json from the source folders and lays them out for
 * publishing. Each package's files are collected by asset name, read and joined into one block of
 * bytes, whose hash and size go into the manifest. The manifest is itself wrapped as a package.
 * Pack keeps all results in memory until every build has succeeded, then writes the version folder
 * and, last of all, the boot files that refer to it.
 */
#include "Packer.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <system_error>

#include "ContentConfig.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/SafePath.h"
#include "engine/packages/ContentManifest.h"
#include "engine/packages/Hash128.h"
#include "engine/packages/PackageWriter.h"

namespace packer {
namespace {

namespace fs = std::filesystem;
using engine::packages::ContentManifest;
using engine::packages::Hash128;
using engine::packages::PackageEntry;
using Json = nlohmann::ordered_json;

// Serves as both the folder and the manifest's file name, so the manifest of version "b17" lies at
// "b17/Android/Android".
constexpr std::string_view kPlatformFolder = "Android";

struct SourceFile {
    fs::path path;
    std::string relative;  // below the package folder, original case
    // Tells an override by a later source folder from a clash of two names within the same one.
    std::size_t source;    // index of the source folder it came from
};

struct BuiltPackage {
    std::string name;
    std::string bytes;
};

bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// Changes ASCII letters only; other bytes stay as they are, whatever the locale.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A leading dot on any part of the path leaves the file out, so "a/.cache/x.png" is skipped along
// with its hidden folder. Files ending in ".dlg" are left out too.
bool LeftOut(const fs::path& relative) {
    for (const auto& part : relative) {
        if (part.string().starts_with(".")) return true;
    }
    return relative.extension() == ".dlg";
}

// Every file of the package, by asset name; later source folders replace earlier ones.
bool CollectFiles(const PackOptions& options, const PackageSpec& spec,
                  std::map<std::string, SourceFile>& files, std::string& error) {
    bool anyFolder = false;
    for (std::size_t s = 0; s < options.sources.size(); ++s) {
        const fs::path folder = options.sources[s] / spec.folder;
        std::error_code ec;
        // A source need not have every package's folder. Only a package found in no source at all
        // is an error, which anyFolder settles at the end.
        if (!fs::is_directory(folder, ec)) continue;
        anyFolder = true;
        // A failed step also ends the loop, so the check of ec after it is what tells a read error
        // from a finished walk.
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
            const fs::path relativePath = it->path().lexically_relative(folder);
            if (LeftOut(relativePath)) continue;
            const std::string relative = relativePath.generic_string();
            if (!engine::files::IsSafeRelativePath(relative))
                return Fail(error, "file name refused: " + relative);
            const std::string assetName = spec.prefix + Lower(relative);
            // Lowercased names can meet. "Logo.png" and "logo.png" in one source give the same
            // asset name and stop the build, since the order of the walk would otherwise pick the
            // winner. From a later source, the new file replaces the earlier one.
            const auto [entry, added] = files.try_emplace(assetName, SourceFile{it->path(), relative, s});
            if (added) continue;
            if (entry->second.source == s) {
                return Fail(error, "package " + spec.name + ": " + entry->second.relative + " and " +
                                       relative + " differ only in case");
            }
            entry->second = {it->path(), relative, s};
        }
        if (ec) return Fail(error, "cannot read " + folder.string() + ": " + ec.message());
    }
    return anyFolder ||
           Fail(error, "package " + spec.name + ": no folder \"" + spec.folder + "\" in any source");
}

std::optional<std::string> BuildPackage(const PackOptions& options, const PackageSpec& spec,
                                        std::string& error) {
    std::map<std::string, SourceFile> files;
    if (!CollectFiles(options, spec, files, error)) return std::nullopt;
    std::vector<PackageEntry> entries;
    // The map is sorted by asset name, so the entries' order does not depend on how the file
    // system lists the folders.
    for (const auto& [assetName, file] : files) {
        auto bytes = engine::files::ReadWholeFile(file.path);
        if (!bytes) {
            Fail(error, "cannot read " + file.path.string());
            return std::nullopt;
        }
        entries.push_back({assetName, std::move(*bytes), file.relative});
    }
    return engine::packages::WritePackage(entries, &error);
}

// Readable by all: the storage is published as it is, by a web server or a file share.
bool WriteFile(const fs::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (!engine::files::WriteFileAtomically(file, bytes)) return Fail(error, "cannot write " + file.string());
    fs::permissions(
        file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
        ec);
    return true;
}

// Without a given address, the absolute output folder is used. Trailing slashes are dropped
// because Pack adds "/" and the version itself.
std::string BaseUrl(const PackOptions& options) {
    std::string base = options.baseUrl.empty()
                           ? "file://" + fs::absolute(options.output).lexically_normal().string()
                           : options.baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string BootFile(const ContentConfig& config, const std::vector<BuiltPackage>& built,
                     const std::string& url) {
    Json assets = Json::array();
    for (const auto& p : built) {
        // Sizes are rounded up to whole units of 1024 bytes: 1024 bytes give 1, 1025 give 2, and
        // only an empty package would give 0.
        assets.push_back({{"file", p.name}, {"kb", (p.bytes.size() + 1023) / 1024}});
    }
    return Json{{"tag", config.tag}, {"URL", url}, {"PRIVACY", config.privacy}, {"assets", std::move(assets)}}
        .dump(2);
}

}  // namespace

bool Pack(const PackOptions& options, std::string& error) {
    if (options.sources.empty()) return Fail(error, "no source folder");
    // Only the first source folder supplies content.json; the others contribute just package
    // files.
    const auto configText = engine::files::ReadWholeFile(options.sources.front() / "content.json");
    if (!configText) return Fail(error, "no content.json in " + options.sources.front().string());
    const auto config = ParseContentConfig(*configText, error);
    if (!config) return false;

    std::vector<BuiltPackage> built;
    std::vector<ContentManifest::Entry> manifest;
    for (const auto& spec : config->packages) {
        auto bytes = BuildPackage(options, spec, error);
        if (!bytes) return false;
        // The hash and the size must be taken before the next line moves the bytes away.
        manifest.push_back({spec.name, Hash128::OfContent(*bytes), spec.dependencies, bytes->size()});
        built.push_back({spec.name, std::move(*bytes)});
    }
    const auto manifestPackage = engine::packages::WritePackage(
        {{std::string(ContentManifest::AssetName), ContentManifest(std::move(manifest)).ToJson(), ""}},
        &error);
    if (!manifestPackage) return false;

    // A version is written whole before the boot files point at it.
    const fs::path versionFolder = options.output / config->version;
    std::error_code ec;
    // Clears an earlier build of the same version, so files of packages no longer listed do not
    // stay behind. It comes after all the building, so a package that fails to build leaves the
    // existing output alone.
    fs::remove_all(versionFolder, ec);
    const fs::path platformFolder = versionFolder / kPlatformFolder;
    for (const auto& p : built) {
        if (!WriteFile(platformFolder / p.name, p.bytes, error)) return false;
    }
    if (!WriteFile(platformFolder / kPlatformFolder, *manifestPackage, error)) return false;
    const std::string boot = BootFile(*config, built, BaseUrl(options) + "/" + config->version);
    // Each boot file gets the same text.
    for (std::string_view bootFile : BootFiles) {
        if (!WriteFile(options.output / bootFile, boot, error)) return false;
    }
    return true;
}

}  // namespace packer
