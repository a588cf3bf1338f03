// Package requests through the real web client against a loopback server. They wait
// on real time, as the network needs; the slowest is a one-second stall.
#include "engine/packages/PackageRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../web/LoopbackServer.h"
#include "TestPackages.h"
#include "engine/files/AtomicFile.h"
#include "engine/packages/PackageCache.h"
#include "engine/testing/EngineTest.h"
#include "engine/web/CurlClient.h"

namespace engine::packages {
namespace {

using namespace std::chrono_literals;
using web::Outcome;

constexpr std::string_view kConfigAsset = "assets/1 marivane/resources/data/config.json";
constexpr std::uint64_t kLimit = 1 << 20;

// Each test gets its own server with the routes below and the real web client as the shared one.
// Get starts a request and Run steps frames until it ends; the result, the cache and the hit count
// are then compared. Only the game/library route counts its hits.
class PackageRequestTest : public testing::EngineTest {
protected:
    void SetUp() override {
        web::InstallShared(std::make_unique<web::CurlClient>());
        auto& routes = server.Routes();
        routes.Get("/Android/game/library", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(good, "application/octet-stream");
        });
        routes.Get("/notzip", [](const httplib::Request&, httplib::Response& res) {
            // A successful answer with the wrong content, so the failure has to come from opening
            // the bytes.
            res.set_content("<html>gateway says hello</html>", "text/html");
        });
        routes.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
            // Half the bytes but a matching Content-Length: the transfer itself is complete, and
            // only the package is broken.
            res.set_content(good.substr(0, good.size() / 2), "application/octet-stream");
        });
        routes.Get("/busy", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_content(good, "application/octet-stream");
        });
        // Half the package, then silence until the test ends.
        routes.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
            // The full length is announced, so after half of it the client goes on waiting for the
            // rest.
            res.set_content_provider(good.size(), "application/octet-stream",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // httplib calls this again with the offset reached so
                                         // far. At 0 half the package is sent; the second call
                                         // sends nothing and holds, and false then ends the
                                         // transfer.
                                         if (offset > 0) {
                                             server.Hold(std::chrono::seconds(30));
                                             return false;
                                         }
                                         sink.write(good.data(), good.size() / 2);
                                         return true;
                                     });
        });
        server.Start();
    }
    void TearDown() override {
        // Lets handlers held by /slow or /half finish before the server goes away.
        server.Release();
        web::ResetShared();
    }

    // Frames as the game runs them, until the request ends or five seconds pass.
    std::shared_ptr<PackageRequest> Run(std::shared_ptr<PackageRequest> request) {
        // The steady clock keeps a change of the system time from moving the deadline; a request
        // that hangs fails the check after the loop instead of blocking the run.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            engine.StepFrame();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(request->IsDone()) << "no result within five seconds";
        return request;
    }
    std::shared_ptr<PackageRequest> Get(const std::string& name, const std::string& path, CachePolicy policy,
                                        web::Limits limits = {kLimit}) {
        return Run(PackageRequest::Start(name, server.Url(path), policy, limits));
    }

    // goodHash is computed from this, so good must stay declared first.
    const std::string good = testsupport::OneTextPackage(R"({"from":"network"})");
    const Hash128 goodHash = Hash128::OfContent(good);
    testsupport::LoopbackServer server;
    std::atomic<int> hits = 0;
};

TEST_F(PackageRequestTest, ACachedPackageIsServedAgainWithoutARequest) {
    // The hash policy also checks the content, while the version policy takes 7 merely as the key,
    // so both ways of naming an entry are tried.
    for (const auto& policy : {CachePolicy::ByHash(goodHash), CachePolicy::ByVersion(7)}) {
        SCOPED_TRACE(static_cast<int>(policy.kind));
        hits = 0;
        auto first = Get("game/library", "/Android/game/library", policy);
        ASSERT_TRUE(first->Result()) << first->Error();
        EXPECT_EQ(first->Outcome(), Outcome::Success);
        EXPECT_FALSE(first->FromCache());
        EXPECT_TRUE(IsCached("game/library", policy.key));

        auto second = Get("game/library", "/Android/game/library", policy);
        ASSERT_TRUE(second->Result());
        EXPECT_TRUE(second->FromCache());
        EXPECT_EQ(hits, 1) << "no second request";
        EXPECT_EQ(second->Result()->LoadText(kConfigAsset), R"({"from":"network"})");
        EXPECT_EQ(second->CurrentProgress().fraction, 1.0);
    }
}

TEST_F(PackageRequestTest, UncachedRequestsAlwaysFetchAndNeverStore) {
    // A hash of zero names no content, so ByHash with it has to act like Uncached.
    for (const auto& policy : {CachePolicy::Uncached(), CachePolicy::ByHash(Hash128{})}) {
        auto request = Get("game/library", "/Android/game/library", policy);
        ASSERT_TRUE(request->Result());
        EXPECT_FALSE(request->FromCache());
    }
    EXPECT_EQ(hits, 2);
    EXPECT_FALSE(std::filesystem::exists(CacheIndexFolder()));
}

TEST_F(PackageRequestTest, BytesThatFailTheirCheckAreADataErrorAndNeverCached) {
    struct Case {
        std::string path;
        CachePolicy policy;
        std::string error;
    };
    // A cut package fails the same way with and without caching. The last case is a whole package
    // whose bytes do not hash to what was asked, so it must be refused although nothing in it is
    // damaged.
    const Case cases[] = {
        {"/notzip", CachePolicy::ByVersion(1), "not a package"},
        {"/cut", CachePolicy::ByVersion(1), "not a package"},
        {"/cut", CachePolicy::Uncached(), "not a package"},
        {"/Android/game/library", CachePolicy::ByHash(Hash128::OfContent("other")), "content hash mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = Get("game/library", c.path, c.policy);
        EXPECT_FALSE(request->Result());
        EXPECT_EQ(request->Outcome(), Outcome::DataProcessingError);
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
        EXPECT_FALSE(IsCached("game/library", c.policy.key));
    }
}

TEST_F(PackageRequestTest, NetworkFailuresKeepTheirClassAndStatus) {
    auto busy = Get("game/library", "/busy", CachePolicy::ByHash(goodHash));
    EXPECT_EQ(busy->Outcome(), Outcome::HttpError);
    EXPECT_EQ(busy->StatusCode(), 503);
    auto missing = Get("game/library", "/nothing-here", CachePolicy::ByHash(goodHash));
    EXPECT_EQ(missing->Outcome(), Outcome::HttpError);
    EXPECT_EQ(missing->StatusCode(), 404);

    // The handler does not answer in time: the limit of 0.3 ends the request, which counts as a
    // connection error and not as an HTTP one.
    auto slow = Get("game/library", "/slow", CachePolicy::ByHash(goodHash), {kLimit, 0.3});
    EXPECT_EQ(slow->Outcome(), Outcome::ConnectionError);
    EXPECT_FALSE(slow->Result());
    EXPECT_FALSE(IsCached("game/library", goodHash));
}

TEST_F(PackageRequestTest, APackageOverItsByteLimitIsADataErrorAndNeverCached) {
    // One byte below the package's size. The hash is right, so the limit alone refuses it; the
    // second request shows that a package of exactly the limit passes.
    auto over =
        Get("game/library", "/Android/game/library", CachePolicy::ByHash(goodHash), {good.size() - 1});
    EXPECT_FALSE(over->Result());
    EXPECT_EQ(over->Outcome(), Outcome::DataProcessingError);
    EXPECT_FALSE(IsCached("game/library", goodHash));

    auto exact = Get("game/library", "/Android/game/library", CachePolicy::ByHash(goodHash), {good.size()});
    EXPECT_TRUE(exact->Result()) << exact->Error();
}

TEST_F(PackageRequestTest, ATransferThatGoesQuietEndsAtItsStallLimit) {
    // The server has sent half and then fallen silent, so the one-second stall limit must end this
    // well before the server's hold of 30 seconds.
    auto stalled =
        Get("game/library", "/half", CachePolicy::ByHash(goodHash), {.maxBytes = kLimit, .stallSeconds = 1});
    EXPECT_TRUE(stalled->IsDone()) << "ended within the five seconds of Run";
    EXPECT_EQ(stalled->Outcome(), Outcome::ConnectionError);
    EXPECT_FALSE(IsCached("game/library", goodHash));
}

TEST_F(PackageRequestTest, NamesThatCouldLeaveAFolderAreRefusedWithoutARequest) {
    // Parent steps, a leading slash, a backslash, a trailing NUL (12 characters plus one make the
    // 13) and percent-encoded dots. The path is a good one each time, so the refusal can only come
    // from the name.
    for (const std::string& name :
         {std::string("../Android/game/library"), std::string("/game/library"), std::string("game\\library"),
          std::string("game/library\0", 13), std::string("%2e%2e/Android/game/library")}) {
        auto request = Get(name, "/Android/game/library", CachePolicy::ByVersion(1));
        EXPECT_EQ(request->Outcome(), Outcome::ConnectionError);
        EXPECT_EQ(request->Error(), "package name refused");
    }
    EXPECT_EQ(hits, 0);
}

TEST_F(PackageRequestTest, ACachedCopyThatNoLongerOpensEndsEmptyWithoutErrorAndIsDropped) {
    ASSERT_TRUE(detail::StoreInCache("game/library", goodHash, good));
    const auto file = CacheFolder() / detail::CacheFileName("game/library", goodHash);
    // Same length as the stored package, so a look at the size cannot notice the damage; it shows
    // only on opening.
    ASSERT_TRUE(files::WriteFileAtomically(file, std::string(good.size(), 'x')));

    auto request = Get("game/library", "/Android/game/library", CachePolicy::ByHash(goodHash));
    EXPECT_FALSE(request->Result());
    // Outcome alone does not promise a package: here it is Success with an empty error and a null
    // Result, so callers have to test Result.
    EXPECT_EQ(request->Outcome(), Outcome::Success);
    EXPECT_EQ(request->Error(), "");
    EXPECT_FALSE(IsCached("game/library", goodHash));
    EXPECT_EQ(hits, 0);

    // The broken entry is gone, so the same request now goes to the server.
    auto again = Get("game/library", "/Android/game/library", CachePolicy::ByHash(goodHash));
    ASSERT_TRUE(again->Result());
    EXPECT_EQ(hits, 1);
}

TEST_F(PackageRequestTest, ContentStorageOnTheLocalDisk) {
    const auto folder = engine.Folder() / "storage" / "Android";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(files::WriteFileAtomically(folder / "Android", good));
    // The query has to be cut off before the path is opened, since the file on disk is named just
    // Android.
    auto request = Run(PackageRequest::Start("Android", "file://" + (folder / "Android").string() + "?p=123",
                                             CachePolicy::ByVersion(3), {kLimit}));
    ASSERT_TRUE(request->Result()) << request->Error();
    EXPECT_TRUE(IsCached("Android", Hash128::FromVersion(3)));
}

TEST_F(PackageRequestTest, DroppingTheLastHandleEndsTheRequest) {
    auto request =
        PackageRequest::Start("game/library", server.Url("/slow"), CachePolicy::Uncached(), {kLimit});
    // Watches without owning, so it expires only if nothing inside the engine still holds the
    // request.
    std::weak_ptr<PackageRequest> watch = request;
    engine.StepFrames(2);
    request.reset();
    engine.StepFrames(2);
    EXPECT_TRUE(watch.expired());
    auto aborted =
        PackageRequest::Start("game/library", server.Url("/slow"), CachePolicy::Uncached(), {kLimit});
    // Abort takes effect at once: no frame is stepped before IsDone is asked.
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->Error(), "aborted");
}

}  // namespace
}  // namespace engine::packages
