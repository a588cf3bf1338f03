#pragma once
// AssetBundleDownloader: runs the package requests of one package manager, one at a
// time in arrival order, through the engine's package requests and cache. Each request
// is held to its command's byte limit, and ends when no byte arrives for STALL_SECONDS,
// so a server that goes quiet halfway fails the package in seconds. HTTP 503 is
// retried up to three times a second apart; a cached copy that turns out unreadable
// switches this downloader to uncached requests and retries. Every other failure
// completes the command with nothing at once.
//
// The requests run as routines on one object that survives scene changes, made on
// first use ("AssetBundleDownloader"); StopAll ends them all without their callbacks.
// A routine that outlives its downloader ends silently too. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/packages/Hash128.h"
#include "engine/packages/Package.h"

namespace AssetBundles {

using LoadedPackage = std::shared_ptr<engine::packages::Package>;
// Package name, progress fraction 0 to 1, bytes received.
using ProgressCallback = std::function<void(const std::string&, float, std::uint64_t)>;

struct AssetBundleDownloadCommand {
    std::string BundleName;
    engine::packages::Hash128 Hash;  // all zero: none
    std::uint32_t Version = 0;       // 0: none
    std::uint64_t MaxBytes = 0;      // the most the package may have
    std::function<void(LoadedPackage)> OnComplete;
    ProgressCallback OnProgress;
};

class AssetBundleDownloader : public std::enable_shared_from_this<AssetBundleDownloader> {
public:
    static constexpr int MAX_SIMULTANEOUS_DOWNLOADS = 1;
    static constexpr int MAX_RETRY_COUNT = 3;
    static constexpr float RETRY_WAIT_PERIOD = 1.0f;
    static constexpr long RETRY_ON_ERRORS[] = {503};
    static constexpr double STALL_SECONDS = 5;

    static std::shared_ptr<AssetBundleDownloader> Create(std::string baseUri);  // "/" appended when missing

    // Runs the command now, or queues it behind the running one.
    void Fetch(AssetBundleDownloadCommand command);

    // Ends every running request routine of every downloader, without callbacks.
    static void StopAll();

private:
    explicit AssetBundleDownloader(std::string baseUri);
    void Issue(AssetBundleDownloadCommand command, int retryCount);
    void StartNextQueued();
    static engine::Routine Download(std::weak_ptr<AssetBundleDownloader> self,
                                    AssetBundleDownloadCommand command, int retryCount);

    struct Queued {
        AssetBundleDownloadCommand command;
        int retryCount;
    };

    std::string baseUri;
    int activeDownloads = 0;
    std::deque<Queued> queue;
    bool cachingDisabled = false;
};

// The object the request routines run on.
class AssetBundleDownloaderHost : public engine::Component {
public:
    static AssetBundleDownloaderHost& Get();  // made, and kept across scenes, on first use
};

}  // namespace AssetBundles
