/*
 * Fetch passes a command to Issue, which either starts the Download routine on the shared host
 * object or parks the command in the queue. activeDownloads counts the slots in use: Issue raises
 * it, and Download lowers it when its request ends while the downloader is still alive. After that
 * Download either completes the command and starts the next queued one, or waits and sends the
 * same command back through Issue. The routine holds its downloader weakly, so dropping the last
 * owner ends the work at its next check.
 */
#include "game/core/content/AssetBundleDownloader.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TestReset.h"
#include "engine/log/Log.h"
#include "engine/packages/PackageRequest.h"

namespace AssetBundles {
namespace {

using engine::packages::CachePolicy;
using engine::packages::PackageRequest;

constexpr double kProgressInterval = 0.01;

engine::Ref<AssetBundleDownloaderHost> host;
engine::TestReset resetHost{[] { host = nullptr; }};

// Only an answer with a listed HTTP status qualifies: 503 is retried, 404 is not, and neither is a
// request that ended with some other outcome.
bool Retryable(const PackageRequest& request) {
    return request.Outcome() == engine::web::Outcome::HttpError &&
           std::ranges::find(AssetBundleDownloader::RETRY_ON_ERRORS, request.StatusCode()) !=
               std::end(AssetBundleDownloader::RETRY_ON_ERRORS);
}

// Ended without any error and without a package: only a cached copy that no longer opens.
bool EmptyWithoutError(const PackageRequest& request) {
    return request.Outcome() == engine::web::Outcome::Success && request.Error().empty() && !request.Result();
}

// The hash takes precedence over the version. Once cachingDisabled is set both are ignored, so
// later requests bypass the cache too.
CachePolicy PolicyFor(const AssetBundleDownloadCommand& command, bool cachingDisabled) {
    if (cachingDisabled) return CachePolicy::Uncached();
    if (!command.Hash.IsZero()) return CachePolicy::ByHash(command.Hash);
    if (command.Version != 0) return CachePolicy::ByVersion(command.Version);
    return CachePolicy::Uncached();
}

// An exception leaving the callback would end Download before it lowers activeDownloads, and with
// a single slot the queue would never move again.
void CompleteSafely(const AssetBundleDownloadCommand& command, LoadedPackage package) {
    if (!command.OnComplete) return;
    try {
        command.OnComplete(std::move(package));
    } catch (const std::exception& e) {
        engine::log::Error("package " + command.BundleName + ": completion failed: " + e.what());
    }
}

}  // namespace

AssetBundleDownloaderHost& AssetBundleDownloaderHost::Get() {
    if (!host) {
        engine::GameObject* object = engine::GameObject::Create("AssetBundleDownloader");
        engine::DontDestroyOnLoad(object);
        host = object->AddComponent<AssetBundleDownloaderHost>();
    }
    return *host;
}

std::shared_ptr<AssetBundleDownloader> AssetBundleDownloader::Create(std::string baseUri) {
    if (!baseUri.ends_with('/')) baseUri += '/';
    return std::shared_ptr<AssetBundleDownloader>(new AssetBundleDownloader(std::move(baseUri)));
}

AssetBundleDownloader::AssetBundleDownloader(std::string baseUri) : baseUri(std::move(baseUri)) {}

void AssetBundleDownloader::Fetch(AssetBundleDownloadCommand command) {
    Issue(std::move(command), 0);
}

void AssetBundleDownloader::StopAll() {
    if (host) host->StopAllRoutines();
}

void AssetBundleDownloader::Issue(AssetBundleDownloadCommand command, int retryCount) {
    if (activeDownloads >= MAX_SIMULTANEOUS_DOWNLOADS) {
        // The retry count is queued with the command, so a retry that has to wait does not get its
        // attempts back.
        queue.push_back({std::move(command), retryCount});
        return;
    }
    ++activeDownloads;
    AssetBundleDownloaderHost::Get().StartRoutine(Download(weak_from_this(), std::move(command), retryCount));
}

void AssetBundleDownloader::StartNextQueued() {
    if (queue.empty()) return;
    Queued next = std::move(queue.front());
    queue.pop_front();
    Issue(std::move(next.command), next.retryCount);
}

// The command and the weak pointer are taken by value because the routine outlives the call that
// starts it; references would dangle after the first wait.
engine::Routine AssetBundleDownloader::Download(std::weak_ptr<AssetBundleDownloader> self,
                                                AssetBundleDownloadCommand command, int retryCount) {
    std::shared_ptr<PackageRequest> request;
    // The strong pointer lives only inside this block, so the polling below does not keep the
    // downloader alive.
    if (const auto downloader = self.lock()) {
        request = PackageRequest::Start(command.BundleName, downloader->baseUri + command.BundleName,
                                        PolicyFor(command, downloader->cachingDisabled),
                                        {.maxBytes = command.MaxBytes, .stallSeconds = STALL_SECONDS});
    } else {
        co_return;
    }
    while (!request->IsDone()) {
        if (command.OnProgress) {
            const auto progress = request->CurrentProgress();
            command.OnProgress(command.BundleName, static_cast<float>(progress.fraction), progress.bytes);
        }
        co_await engine::WaitForSeconds(kProgressInterval);
    }
    if (const auto downloader = self.lock()) {
        // Counts 0, 1 and 2 may retry and count 3 may not, which makes four requests at most for a
        // server that keeps answering 503.
        const bool retry = Retryable(*request) && retryCount < MAX_RETRY_COUNT;
        // This retry ignores the count but cannot loop: it sets cachingDisabled, so a second empty
        // result completes the command with nothing.
        const bool retryUncached = !retry && EmptyWithoutError(*request) && !downloader->cachingDisabled;
        if (!retry && !retryUncached) {
            // The callback runs while the slot is still taken, so a Fetch made inside it joins the
            // end of the queue instead of overtaking commands already waiting.
            CompleteSafely(command, request->Result());
            --downloader->activeDownloads;
            downloader->StartNextQueued();
            co_return;
        }
        if (retryUncached) downloader->cachingDisabled = true;
        --downloader->activeDownloads;
    } else {
        co_return;
    }
    // Lets go of the finished request before the wait; the routine would otherwise hold it until
    // the retry.
    request.reset();
    co_await engine::WaitForSeconds(RETRY_WAIT_PERIOD);
    if (const auto downloader = self.lock()) downloader->Issue(std::move(command), retryCount + 1);
}

}  // namespace AssetBundles
