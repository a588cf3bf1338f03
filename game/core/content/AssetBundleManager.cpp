/*
 * InitializeAsync loads the manifest, and GetBundle then looks up each name in it to get the hash
 * and byte limit for the download. Both kinds of request gather their callbacks in
 * downloadsInProgress and run through the one handler that the manifest request creates. When a
 * package arrives its entry leaves that map, and a bundle moves on to activeBundles with the
 * references collected so far. SetBaseUri must come before InitializeAsync, and GetBundle answers
 * with nothing until Initialized is true.
 */
#include "game/core/content/AssetBundleManager.h"

#include <algorithm>
#include <array>

#include "engine/log/Log.h"
#include "engine/packages/PackageCache.h"
#include "engine/prefs/Preferences.h"

namespace AssetBundles {
namespace {

using engine::packages::ContentManifest;
using engine::packages::Hash128;

// Changes ASCII letters only, whatever the locale; other bytes pass through as they are.
char LowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The manifest's size with room for a margin, never past the ceiling.
std::uint64_t ByteLimit(const ContentManifest::Entry& entry) {
    constexpr std::uint64_t ceiling = AssetBundleManager::MAX_PACKAGE_BYTES;
    // Sizes above the ceiling leave here, so the sum below cannot overflow.
    if (entry.size == 0 || entry.size > ceiling) return ceiling;
    // An entry of 8 MiB may take 8 MiB + 1 MiB + 64 KiB. One of 240 MiB would come to just over
    // 270 MiB and is held to 256 MiB.
    return std::min(ceiling, entry.size + entry.size / 8 + (64 << 10));
}

}  // namespace

// Both maps are ordered by this, so "Game/Library" and "game/library" are one key and share one
// download and one count.
bool IgnoreCaseLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerChar(x) < LowerChar(y); });
}

bool AssetBundleManager::IsBasePackage(std::string_view packageName) {
    std::string lower(packageName);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerChar);
    return std::ranges::any_of(std::array{LIBRARY, POPUPS, BANNERS},
                               [&](std::string_view base) { return lower.starts_with(base); });
}

AssetBundleManager& AssetBundleManager::SetBaseUri(const std::string& uri) {
    baseUri = uri;
    if (!baseUri.ends_with('/')) baseUri += '/';
    baseUri += PlatformFolder;
    baseUri += '/';
    return *this;
}

std::shared_ptr<AssetBundleManifestAsync> AssetBundleManager::InitializeAsync(ProgressCallback onProgress,
                                                                              bool bootFromLocalCopy) {
    if (baseUri.empty()) return nullptr;
    OnProgress = std::move(onProgress);
    // The caller and the callback share this object, so either may let go first. Success only says
    // that the package arrived: if no manifest could be read from it, Initialized stays false.
    auto wait = std::make_shared<AssetBundleManifestAsync>();
    RequestManifest(
        [wait](const std::string&, const LoadedPackage& package) {
            wait->done = true;
            wait->success = package != nullptr;
        },
        bootFromLocalCopy);
    return wait;
}

void AssetBundleManager::RequestManifest(BundleCallback onComplete, bool bootFromLocalCopy) {
    const std::string key(ManifestRequestKey);
    // A joining caller shares the running request as it is; its own bootFromLocalCopy has no
    // effect.
    if (const auto running = downloadsInProgress.find(key); running != downloadsInProgress.end()) {
        ++running->second.References;
        running->second.OnComplete.push_back(std::move(onComplete));
        return;
    }
    downloadsInProgress[key].OnComplete.push_back(std::move(onComplete));

    auto& prefs = engine::prefs::Shared();
    auto version = static_cast<std::uint32_t>(prefs.GetInt(ManifestVersionKey, 0));
    // With 7 stored, a local boot asks for 7, while a network pass asks for 8, or 9 if 8 is
    // already cached. A local boot with nothing stored asks for version 0, which the downloader
    // fetches uncached.
    if (!bootFromLocalCopy) {
        // A fresh version on every pass from the network, so an unchanged manifest is fetched too.
        do {
            ++version;
        } while (engine::packages::IsCached(PlatformFolder, Hash128::FromVersion(version)));
    }
    handler = AssetBundleDownloader::Create(baseUri);
    handler->Fetch({std::string(PlatformFolder), Hash128{}, version, MAX_MANIFEST_BYTES,
                    [this, version](LoadedPackage package) { ManifestArrived(version, package); },
                    OnProgress});
}

void AssetBundleManager::ManifestArrived(std::uint32_t version, const LoadedPackage& package) {
    if (package) {
        Manifest = ContentManifest::FromPackage(*package);
        // The version is stored only once its package is here, so a failed fetch leaves the
        // previous number for the next local boot. The other cached versions are dropped after
        // that.
        engine::prefs::Shared().SetInt(ManifestVersionKey, version);
        engine::packages::DropOtherCachedVersions(PlatformFolder, Hash128::FromVersion(version));
        Initialized = Manifest.has_value();
    }
    // The entry is taken out before the callbacks run, so a callback may start another request
    // without changing the list being walked. Initialized is already set, so it may also call
    // GetBundle.
    const auto waiting = downloadsInProgress.extract(std::string(ManifestRequestKey));
    const std::string name(PlatformFolder);
    if (waiting) {
        for (const auto& callback : waiting.mapped().OnComplete) {
            if (callback) callback(name, package);
        }
    }
    // Unloaded last because the callbacks are handed this package.
    if (package) package->Unload(false);
}

void AssetBundleManager::GetBundle(const std::string& bundleName, BundleCallback onComplete) {
    if (!Initialized) {
        if (onComplete) onComplete(bundleName, nullptr);
        return;
    }
    // A finished entry may also be a failed one. It then holds no package, and later requests get
    // nothing at once, without a new fetch, until the entry is unloaded.
    if (const auto active = activeBundles.find(bundleName); active != activeBundles.end()) {
        ++active->second.References;
        if (onComplete) onComplete(bundleName, active->second.AssetBundle);
        return;
    }
    if (const auto running = downloadsInProgress.find(bundleName); running != downloadsInProgress.end()) {
        ++running->second.References;
        running->second.OnComplete.push_back(std::move(onComplete));
        return;
    }
    downloadsInProgress[bundleName].OnComplete.push_back(std::move(onComplete));
    const ContentManifest::Entry* listed = Manifest->Find(bundleName);
    // With a zero hash and version 0 the downloader would fetch uncached, with no hash to go by.
    // Going through BundleArrived instead clears the entry just made and answers its callback.
    if (!listed || listed->hash.IsZero()) {
        engine::log::Warning("package " + bundleName + " is not in the manifest: refused");
        return BundleArrived(bundleName, nullptr);
    }
    // Capturing this relies on the manager owning the handler: when the manager goes, the
    // downloader goes with it and the routine ends without calling back.
    handler->Fetch({bundleName, listed->hash, 0, ByteLimit(*listed),
                    [this, bundleName](LoadedPackage package) { BundleArrived(bundleName, package); },
                    OnProgress});
}

void AssetBundleManager::BundleArrived(const std::string& bundleName, const LoadedPackage& package) {
    auto waiting = downloadsInProgress.extract(bundleName);
    // Three GetBundle calls joined on one download give a count of 3, so three plain UnloadBundle
    // calls are needed to release it.
    const int references = waiting ? waiting.mapped().References : 1;
    if (const auto active = activeBundles.find(bundleName); active != activeBundles.end()) {
        ++active->second.References;
    } else {
        activeBundles.emplace(
            bundleName, AssetBundleContainer{package, references, Manifest->DependenciesOf(bundleName)});
    }
    if (!waiting) return;
    // The container is stored by now, so a callback can already find the package through
    // GetActiveBundle.
    for (const auto& callback : waiting.mapped().OnComplete) {
        if (callback) callback(bundleName, package);
    }
}

LoadedPackage AssetBundleManager::GetActiveBundle(std::string_view key) const {
    const auto active = activeBundles.find(key);
    return active == activeBundles.end() ? nullptr : active->second.AssetBundle;
}

bool AssetBundleManager::IsVersionCached(std::string_view bundleName) const {
    if (!Manifest || bundleName.empty()) return false;
    return engine::packages::IsCached(bundleName, Manifest->HashOf(bundleName));
}

void AssetBundleManager::UnloadBundle(std::string_view bundleName, bool unloadAllLoadedObjects, bool force) {
    const auto active = activeBundles.find(bundleName);
    if (active == activeBundles.end()) return;
    // The old count is compared and then lowered: 2 becomes 1 and the package stays, while 1 goes
    // on to the release. With force the count is not consulted.
    if (!force && active->second.References-- >= 2) return;
    Release(active->second.AssetBundle, unloadAllLoadedObjects);
    activeBundles.erase(active);
}

// Requests still running are not touched here; UnloadAll stops those.
void AssetBundleManager::Dispose() {
    for (const auto& [name, container] : activeBundles) Release(container.AssetBundle, true);
    activeBundles.clear();
}

void AssetBundleManager::UnloadAll() {
    for (const auto& package : engine::packages::LoadedPackages()) Release(package, true);
    AssetBundleDownloader::StopAll();
}

void AssetBundleManager::Release(const LoadedPackage& package, bool unloadAllLoadedObjects) {
    if (package) package->Unload(unloadAllLoadedObjects && !IsBasePackage(package->Name()));
}

}  // namespace AssetBundles
