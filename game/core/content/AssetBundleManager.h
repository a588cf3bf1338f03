#pragma once
// AssetBundleManager: the package manager of one content pass. It fetches the content
// manifest (a package named after the platform folder, "Android", cached under a
// version number that every pass from the network advances), then fetches packages by
// name, each cached under its content hash from the manifest, and keeps the finished
// ones with a reference count. A package the manifest does not list is refused
// unfetched, as nothing could check its bytes. Each package may be its manifest size
// with a margin (MAX_PACKAGE_BYTES when the manifest records none), the manifest package
// MAX_MANIFEST_BYTES. Requests for a package that is already running join it.
// Base packages ("game/library", "game/popups", "game/banners") are always released
// without their objects: screens built from them stay whole.
//
//   AssetBundleManager abm;
//   abm.SetBaseUri(boot.URL);                       // ".../b17" -> ".../b17/Android/"
//   auto wait = abm.InitializeAsync(onProgress, tryLocal);
//   ... once wait->IsDone() and abm.Initialized:
//   abm.GetBundle("game/library", [](const std::string& name, LoadedPackage package) { ... });
//
// One manager lives for one pass; main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packages/ContentManifest.h"
#include "game/core/content/AssetBundleDownloader.h"

namespace AssetBundles {

// Ordinal comparison ignoring case, as the manager compares package names.
struct IgnoreCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// The wait object of the manifest request.
class AssetBundleManifestAsync {
public:
    bool IsDone() const { return done; }
    bool Success() const { return success; }  // the manifest package arrived

private:
    friend class AssetBundleManager;
    bool done = false;
    bool success = false;
};

class AssetBundleManager {
public:
    using BundleCallback = std::function<void(const std::string&, LoadedPackage)>;

    struct AssetBundleContainer {
        LoadedPackage AssetBundle;  // none when the request failed
        int References = 0;
        std::vector<std::string> Dependencies;  // stored, never fetched
    };
    struct DownloadInProgressContainer {
        int References = 1;
        std::vector<BundleCallback> OnComplete;
    };

    static constexpr std::string_view LIBRARY = "game/library";
    static constexpr std::string_view POPUPS = "game/popups";
    static constexpr std::string_view BANNERS = "game/banners";
    static constexpr std::string_view ManifestVersionKey = "__abm_manifest_version__";
    static constexpr std::string_view PlatformFolder = "Android";
    static constexpr std::string_view ManifestRequestKey = "__manifest__";
    static constexpr std::uint64_t MAX_MANIFEST_BYTES = 2 << 20;
    static constexpr std::uint64_t MAX_PACKAGE_BYTES = 256 << 20;

    // Whether the lower-cased name starts with one of the base package names.
    static bool IsBasePackage(std::string_view packageName);

    AssetBundleManager() = default;
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    bool Initialized = false;
    std::optional<engine::packages::ContentManifest> Manifest;
    ProgressCallback OnProgress;

    // base address := uri + "/" when missing + "Android/".
    AssetBundleManager& SetBaseUri(const std::string& uri);
    // Starts (or joins) the manifest request. bootFromLocalCopy: the pass's boot file came
    // from the local copy or this run's memory, so the manifest is taken at its stored
    // version; otherwise a version the cache does not hold yet is fetched. Nothing when no
    // base address is set.
    std::shared_ptr<AssetBundleManifestAsync> InitializeAsync(ProgressCallback onProgress,
                                                              bool bootFromLocalCopy);
    // Calls back at once when not initialised, not listed or finished already.
    void GetBundle(const std::string& bundleName, BundleCallback onComplete);
    LoadedPackage GetActiveBundle(std::string_view key) const;
    // True when the package in its manifest version (its hash) is in the device's cache.
    bool IsVersionCached(std::string_view bundleName) const;

    void UnloadBundle(std::string_view bundleName, bool unloadAllLoadedObjects, bool force);
    void Dispose();           // releases every finished package of this manager and forgets them
    static void UnloadAll();  // releases every package the engine holds and stops all requests

    // For tests and the download's bookkeeping.
    const std::map<std::string, AssetBundleContainer, IgnoreCaseLess>& ActiveBundles() const {
        return activeBundles;
    }
    bool IsDownloading(std::string_view bundleName) const { return downloadsInProgress.contains(bundleName); }

private:
    void RequestManifest(BundleCallback onComplete, bool bootFromLocalCopy);
    void ManifestArrived(std::uint32_t version, const LoadedPackage& package);
    void BundleArrived(const std::string& bundleName, const LoadedPackage& package);
    static void Release(const LoadedPackage& package, bool unloadAllLoadedObjects);

    std::string baseUri;
    std::shared_ptr<AssetBundleDownloader> handler;
    std::map<std::string, AssetBundleContainer, IgnoreCaseLess> activeBundles;
    std::map<std::string, DownloadInProgressContainer, IgnoreCaseLess> downloadsInProgress;
};

}  // namespace AssetBundles
