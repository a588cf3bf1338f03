/*
 * Keeps a JSON index and a folder of package files in step. No state is held in memory between
 * calls: each query or change reads the index from disk, searches it and, when something changes,
 * writes the whole list back. Storing writes the package file before its index entry, while
 * dropping old versions rewrites the index before deleting files, so an interruption in either
 * leaves at worst a file that is not listed.
 */
#include "engine/packages/PackageCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/files/JsonText.h"
#include "engine/log/Log.h"

namespace engine::packages {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxSanitisedLength = 64;

struct Entry {
    std::string package;
    Hash128 key;
    std::string file;
    std::uint64_t size = 0;
};

std::filesystem::path IndexFile() {
    return CacheIndexFolder() / "cache.json";
}

// A damaged or missing index lists nothing: every package is then fetched again.
std::vector<Entry> ReadIndex() {
    std::vector<Entry> entries;
    const auto text = files::ReadWholeFile(IndexFile());
    if (!text) return entries;
    try {
        // Text that does not parse becomes a JSON null, on which at() throws, so it ends in the
        // same catch as a missing or mistyped field.
        const Json document = ParseJson<Json>(*text, ContentDepth).value_or(nullptr);
        for (const auto& item : document.at("entries")) {
            const auto key = Hash128::FromHex(item.at("key").get<std::string>());
            auto file = item.at("file").get<std::string>();
            // The name is worked out again from package and key, and an entry that disagrees is
            // skipped on its own. This keeps the index from pointing at a path outside the cache
            // folder.
            if (!key || file != detail::CacheFileName(item.at("package").get<std::string>(), *key)) continue;
            entries.push_back({item.at("package").get<std::string>(), *key, std::move(file),
                               item.at("size").get<std::uint64_t>()});
        }
    } catch (const Json::exception& e) {
        log::Warning(std::string("package cache index unreadable, starting afresh: ") + e.what());
        // One malformed entry discards those read before it as well.
        entries.clear();
    }
    return entries;
}

bool WriteIndex(const std::vector<Entry>& entries) {
    Json list = Json::array();
    for (const auto& e : entries) {
        list.push_back({{"package", e.package}, {"key", e.key.ToHex()}, {"file", e.file}, {"size", e.size}});
    }
    std::error_code ec;
    std::filesystem::create_directories(CacheIndexFolder(), ec);
    return files::WriteFileAtomically(IndexFile(), Json{{"entries", std::move(list)}}.dump(1));
}

std::vector<Entry>::iterator FindEntry(std::vector<Entry>& entries, std::string_view package,
                                       const Hash128& key) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry& e) { return e.package == package && e.key == key; });
}

bool FileHasSize(const std::filesystem::path& file, std::uint64_t size) {
    std::error_code ec;
    // For a missing file the call returns the largest unsigned value and sets ec before && reads
    // it, so the second test keeps that value from matching a recorded size.
    return std::filesystem::file_size(file, ec) == size && !ec;
}

void RemoveFile(const std::string& file) {
    std::error_code ec;
    std::filesystem::remove(CacheFolder() / file, ec);
}

// Cuts the name to 64 bytes and turns whatever is not a letter, digit, '-', '_' or '.' into '_'. A
// dot cannot come first, so "../a" gives "_._a". Different names can end up equal here; the digest
// in CacheFileName tells them apart.
std::string Sanitised(std::string_view name) {
    std::string out;
    for (char c : name.substr(0, kMaxSanitisedLength)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || (c == '.' && !out.empty());
        out.push_back(plain ? c : '_');
    }
    return out;
}

}  // namespace

std::filesystem::path CacheFolder() {
    return folders::TemporaryCache() / "AssetBundleCache";
}

std::filesystem::path CacheIndexFolder() {
    return folders::PersistentData() / "AssetBundleInfo";
}

bool IsCached(std::string_view packageName, const Hash128& key) {
    auto entries = ReadIndex();
    const auto it = FindEntry(entries, packageName, key);
    // Checks the listing and the size only; whether the file opens as a package shows in
    // OpenCached.
    return it != entries.end() && FileHasSize(CacheFolder() / it->file, it->size);
}

// If `keep` itself is not cached, no copy of the package remains.
void DropOtherCachedVersions(std::string_view packageName, const Hash128& keep) {
    auto entries = ReadIndex();
    const auto stale = [&](const Entry& e) { return e.package == packageName && e.key != keep; };
    if (std::none_of(entries.begin(), entries.end(), stale)) return;
    // The file names are copied out first because erasing the entries destroys them.
    std::vector<std::string> files;
    for (const auto& e : entries) {
        if (stale(e)) files.push_back(e.file);
    }
    std::erase_if(entries, stale);
    // The index goes first: a file it no longer lists is never served, even if deleting it fails.
    if (!WriteIndex(entries)) return;
    for (const auto& file : files) RemoveFile(file);
}

void ClearCache() {
    std::error_code ec;
    std::filesystem::remove_all(CacheIndexFolder(), ec);
    std::filesystem::remove_all(CacheFolder(), ec);
}

std::string detail::CacheFileName(std::string_view packageName, const Hash128& key) {
    // Separates names that sanitise alike: "a/b" and "a_b" both become "a_b". The part before the
    // key is at most 64 + 1 + 8 + 1 = 74 characters. ReadIndex compares against this result, so a
    // changed format makes it skip the entries already on a device.
    const std::string nameDigest = Hash128::OfContent(packageName).ToHex().substr(0, 8);
    return Sanitised(packageName) + "-" + nameDigest + "-" + key.ToHex();
}

bool detail::StoreInCache(std::string_view packageName, const Hash128& key, std::string_view bytes) {
    const std::string file = CacheFileName(packageName, key);
    std::error_code ec;
    std::filesystem::create_directories(CacheFolder(), ec);
    if (!files::WriteFileAtomically(CacheFolder() / file, bytes)) return false;
    auto entries = ReadIndex();
    // Storing again replaces the entry, so a package and key are not listed twice.
    if (const auto it = FindEntry(entries, packageName, key); it != entries.end()) entries.erase(it);
    entries.push_back({std::string(packageName), key, file, bytes.size()});
    if (WriteIndex(entries)) return true;
    RemoveFile(file);
    return false;
}

std::shared_ptr<Package> detail::OpenCached(std::string_view packageName, const Hash128& key, bool& broken) {
    broken = false;
    auto entries = ReadIndex();
    const auto it = FindEntry(entries, packageName, key);
    if (it == entries.end()) return nullptr;
    const auto path = CacheFolder() / it->file;
    std::string error;
    std::shared_ptr<Package> package;
    // A file of the wrong size is not opened at all and is dropped like one that fails to open.
    if (FileHasSize(path, it->size)) package = Package::OpenFile(path, std::string(packageName), &error);
    if (package) return package;
    log::Warning("cached package " + it->file + " cannot be opened; dropped");
    broken = true;
    // Copied because erase invalidates `it`, and the name is still needed to delete the file.
    const std::string file = it->file;
    entries.erase(it);
    WriteIndex(entries);
    RemoveFile(file);
    return nullptr;
}

}  // namespace engine::packages
