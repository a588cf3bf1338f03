/*
 * Drives each request as a small state machine. Start only registers it; PollRequests then calls
 * Step, which on its first call refuses a bad name, tries the cache or begins the download, and on
 * later calls waits for the transfer. TakeDownload checks, opens and stores the bytes, and every
 * ending goes through Finish, after which Step and Abort do nothing.
 */
#include "engine/packages/PackageRequest.h"

#include <vector>

#include "engine/files/SafePath.h"
#include "engine/log/Log.h"
#include "engine/packages/PackageCache.h"

namespace engine::packages {
namespace {

// Weak pointers, so being listed does not keep a request alive once its callers have dropped it.
std::vector<std::weak_ptr<PackageRequest>>& Live() {
    static std::vector<std::weak_ptr<PackageRequest>> requests;
    return requests;
}

}  // namespace

CachePolicy CachePolicy::ByHash(const Hash128& hash) {
    if (hash.IsZero()) return Uncached();
    return {Kind::ContentHash, hash};
}

std::shared_ptr<PackageRequest> PackageRequest::Start(std::string name, std::string url, CachePolicy policy,
                                                      const web::Limits& limits) {
    auto request =
        std::shared_ptr<PackageRequest>(new PackageRequest(std::move(name), std::move(url), policy, limits));
    Live().push_back(request);
    return request;
}

PackageRequest::PackageRequest(std::string name, std::string url, CachePolicy policy,
                               const web::Limits& limits)
    : name(std::move(name)), url(std::move(url)), policy(policy), limits(limits) {}

PackageRequest::~PackageRequest() = default;

// Once the transfer is over `download` is empty, so a loaded package, cached or fetched, reports
// 1.0 and a failed request reports the default progress.
web::Progress PackageRequest::CurrentProgress() const {
    if (download) return download->CurrentProgress();
    if (done && package) return {1.0, 0};
    return {};
}

void PackageRequest::Abort() {
    if (done) return;
    download.reset();
    Finish(web::Outcome::ConnectionError, "aborted");
}

void PackageRequest::Step() {
    if (done) return;
    if (!started) {
        started = true;
        if (!files::IsSafeRelativePath(name))
            return Finish(web::Outcome::ConnectionError, "package name refused");
        if (policy.kind != CachePolicy::Kind::None) {
            bool broken = false;
            package = detail::OpenCached(name, policy.key, broken);
            if (package || broken) {
                fromCache = package != nullptr;
                return Finish(web::Outcome::Success, "");
            }
        }
        download = web::Shared().Get(url, limits);
        return;
    }
    if (download && download->IsDone()) {
        // Moving the handle out empties the member, while the local keeps the response alive for
        // TakeDownload, which takes it by reference.
        const auto finished = std::move(download);
        TakeDownload(finished->Result());
    }
}

// The checks run before StoreInCache, and each failure returns at once, which is what keeps bad
// bytes out of the cache.
void PackageRequest::TakeDownload(const web::Response& response) {
    if (!response.Succeeded()) return Finish(response.outcome, response.error, response.statusCode);
    const long status = response.statusCode;
    if (policy.kind == CachePolicy::Kind::ContentHash && Hash128::OfContent(response.body) != policy.key) {
        return Finish(web::Outcome::DataProcessingError, "content hash mismatch", status);
    }
    std::string why;
    package = Package::OpenBytes(response.body, name, &why);
    if (!package) return Finish(web::Outcome::DataProcessingError, why, status);
    if (policy.kind != CachePolicy::Kind::None) {
        // Served from its cached file from now on, so the bytes need not stay in memory.
        bool broken = false;
        if (detail::StoreInCache(name, policy.key, response.body)) {
            // If the stored copy cannot be reopened, the package opened from memory stays and the
            // request still succeeds.
            if (auto cached = detail::OpenCached(name, policy.key, broken)) package = std::move(cached);
        } else {
            log::Warning("package " + name + " could not be cached");
        }
    }
    Finish(web::Outcome::Success, "", status);
}

// Leaves `package` alone, so callers set it beforehand. The status stays 0 when no response was
// received.
void PackageRequest::Finish(web::Outcome result, std::string why, long status) {
    done = true;
    outcome = result;
    error = std::move(why);
    statusCode = status;
}

void PollRequests() {
    auto& live = Live();
    // Strong pointers hold the requests through the loop below, and stepping this copy leaves
    // Live() free to change meanwhile.
    std::vector<std::shared_ptr<PackageRequest>> running;
    for (const auto& weak : live) {
        if (auto request = weak.lock(); request && !request->IsDone()) running.push_back(std::move(request));
    }
    // Drops finished and expired requests; one that finishes in this pass goes at the next poll.
    live.assign(running.begin(), running.end());
    for (const auto& request : running) request->Step();
}

}  // namespace engine::packages
