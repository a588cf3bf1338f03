#pragma once
// The device's package cache: package files kept between runs, each under its
// package name and a 128-bit key (a content hash, or a version number standing in
// for one). The files live in "AssetBundleCache" in the temporary cache folder and
// the index of what is cached in "AssetBundleInfo" in the persistent data folder;
// wiping local data deletes both folders. A file is named by its sanitised package
// name, a short digest of the exact name and the key in hex, never by the raw name.
//
// A package counts as cached only once its whole file is in place and listed in the
// index with its size: the file is written beside its final name, flushed and
// renamed, and only then is the index entry written (also atomically). A file the
// index does not list, or whose size differs, is never served.
// PackageRequest stores and opens packages here; the functions below are the
// queries and clean-ups the content download needs. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/packages/Hash128.h"
#include "engine/packages/Package.h"

namespace engine::packages {

bool IsCached(std::string_view packageName, const Hash128& key);
// Deletes every cached copy of the package except the one under `keep`.
void DropOtherCachedVersions(std::string_view packageName, const Hash128& keep);
// Deletes every cached package and the index.
void ClearCache();

std::filesystem::path CacheFolder();       // <temporary cache>/AssetBundleCache
std::filesystem::path CacheIndexFolder();  // <persistent data>/AssetBundleInfo

namespace detail {
// Writes the package's bytes into the cache under the key; false when any step fails
// (then nothing is listed).
bool StoreInCache(std::string_view packageName, const Hash128& key, std::string_view bytes);
// The cached package, opened from its file. Nothing when it is not cached; when it is
// listed but cannot be opened, the entry is dropped and `broken` set.
std::shared_ptr<Package> OpenCached(std::string_view packageName, const Hash128& key, bool& broken);
// The file name a package is cached under, for tests.
std::string CacheFileName(std::string_view packageName, const Hash128& key);
}  // namespace detail

}  // namespace engine::packages
