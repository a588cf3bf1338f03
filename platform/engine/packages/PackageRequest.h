#pragma once
// PackageRequest: loading one package from an address, uncached or through the
// device's package cache (PackageCache.h). A package in the cache under the
// request's key is served from there without network; otherwise it is fetched
// through the shared web client, checked (it must open as a package and, under a
// content hash, match that hash), cached under the key when one is given, and opened.
// Bytes that fail a check are never cached and end the request as a data error.
//
//   auto request = PackageRequest::Start("game/library", base + "game/library", CachePolicy::ByHash(hash),
//                                        {.maxBytes = size, .stallSeconds = 5});
//   co_await WaitUntil([&] { return request->IsDone(); });
//   if (auto package = request->Result()) ...
//
// Requests move on inside PollRequests(), which the engine's services step calls
// right after the web client's poll, so a result changes only there. Dropping the
// last handle ends the request and its transfer. Main thread only.
//
// The outcome uses the web request's classes. One case is particular to the cache:
// Success without a package means a cached copy could not be opened (it has been
// dropped); asking again without the cache fetches the package afresh.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/packages/Hash128.h"
#include "engine/packages/Package.h"
#include "engine/web/WebRequest.h"

namespace engine::packages {

struct CachePolicy {
    enum class Kind {
        None,         // always from the network, never stored
        ContentHash,  // cached under the hash, which the fetched bytes must match
        Version,      // cached under the version number; the bytes are not checked against it
    };
    Kind kind = Kind::None;
    Hash128 key;

    static CachePolicy Uncached() { return {}; }
    static CachePolicy ByHash(const Hash128& hash);  // the all-zero hash means uncached
    static CachePolicy ByVersion(std::uint32_t version) {
        return {Kind::Version, Hash128::FromVersion(version)};
    }
};

class PackageRequest {
public:
    // Starts at once; a name that could leave a folder ("..", absolute, backslash, NUL)
    // is refused and the request ends as a connection error at the next poll. The
    // limits are the fetch's; a package over its byte limit is never cached.
    static std::shared_ptr<PackageRequest> Start(std::string name, std::string url, CachePolicy policy,
                                                 const web::Limits& limits);
    ~PackageRequest();
    PackageRequest(const PackageRequest&) = delete;
    PackageRequest& operator=(const PackageRequest&) = delete;

    const std::string& Name() const { return name; }
    bool IsDone() const { return done; }
    web::Progress CurrentProgress() const;
    const std::shared_ptr<Package>& Result() const { return package; }  // none unless it loaded
    web::Outcome Outcome() const { return outcome; }
    long StatusCode() const { return statusCode; }
    const std::string& Error() const { return error; }  // empty on success; never the address
    bool FromCache() const { return fromCache; }

    void Abort();  // ends at once as a connection error "aborted"

private:
    friend void PollRequests();
    PackageRequest(std::string name, std::string url, CachePolicy policy, const web::Limits& limits);
    void Step();
    void TakeDownload(const web::Response& response);
    void Finish(web::Outcome result, std::string why, long status = 0);

    std::string name;
    std::string url;
    CachePolicy policy;
    web::Limits limits;
    bool started = false;
    bool done = false;
    bool fromCache = false;
    std::shared_ptr<web::Request> download;
    std::shared_ptr<Package> package;
    web::Outcome outcome = web::Outcome::ConnectionError;
    long statusCode = 0;
    std::string error;
};

// Moves every live request on: the engine calls it once per frame.
void PollRequests();

}  // namespace engine::packages
