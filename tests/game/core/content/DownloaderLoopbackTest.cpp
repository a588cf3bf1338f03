// The package manager against a real HTTP server on the loopback. Game time runs on the
// fake clock, one frame interval per step, while each step gives the server a real
// millisecond; the waits between retries are game time.
#include <gtest/gtest.h>

#include <atomic>

#include "../engine/web/LoopbackServer.h"
#include "ContentTest.h"

namespace gametest {
namespace {

using engine::packages::Hash128;

// A package with a single resource whose text is the caller's choice. A failure to write it gives
// an empty string, not an error here.
std::string Package(const std::string& text) {
    return engine::packages::WritePackage(
               {{"assets/0 game content/resourcesab/books/mylibrary.json", text, ""}})
        .value_or("");
}

class DownloaderLoopbackTest : public RealWebContentTest {
protected:
    // The manifest lists both packages with the hash of the good bytes. That is true of the
    // library, while the broken one is served seven bytes short and cannot match.
    void SetUp() override {
        const std::string manifest =
            engine::packages::ContentManifest({{"game/library", Hash128::OfContent(good), {}},
                                               {"game/broken", Hash128::OfContent(good), {}}})
                .ToJson();
        const std::string manifestPackage =
            engine::packages::WritePackage({{"assetbundlemanifest", manifest, ""}}).value_or("");
        auto& routes = server.Routes();
        // The manifest is captured by value because it is local to SetUp, while the handler runs
        // long after SetUp has returned.
        routes.Get("/b1/Android/Android", [manifestPackage](const httplib::Request&, httplib::Response& res) {
            res.set_content(manifestPackage, "application/octet-stream");
        });
        // Busy twice, then the package.
        routes.Get("/b1/Android/game/library", [this](const httplib::Request&, httplib::Response& res) {
            // The count goes up before the comparison, so requests 1 and 2 get the 503 and request
            // 3 gets the package.
            if (++libraryHits <= 2) {
                res.status = 503;
                return;
            }
            res.set_content(good, "application/octet-stream");
        });
        routes.Get("/b1/Android/game/broken", [this](const httplib::Request&, httplib::Response& res) {
            // The server sends the shortened body as a complete answer, so the transfer itself
            // succeeds and only the content can show that something is missing.
            res.set_content(good.substr(0, good.size() - 7), "application/octet-stream");
        });
        server.Start();
    }
    // Closes the client's kept-alive connections before the server stops, which waits for them.
    void TearDown() override { engine::web::ResetShared(); }

    std::unique_ptr<AssetBundles::AssetBundleManager> Initialised() {
        auto abm = std::make_unique<AssetBundles::AssetBundleManager>();
        abm->SetBaseUri(server.Url("/b1"));
        auto wait = abm->InitializeAsync({}, false);
        StepUntil([&] { return wait->IsDone(); });
        EXPECT_TRUE(abm->Initialized);
        return abm;
    }
    // Turns the callback into a plain return value by stepping frames until it has run. A package
    // that could not be loaded comes back as an empty result, which tests as false.
    AssetBundles::LoadedPackage Fetch(AssetBundles::AssetBundleManager& abm, const std::string& name) {
        bool done = false;
        AssetBundles::LoadedPackage result;
        abm.GetBundle(name, [&](const std::string&, AssetBundles::LoadedPackage package) {
            done = true;
            result = std::move(package);
        });
        StepUntil([&] { return done; });
        return result;
    }

    // Declared before the server, so the handlers that read it never outlive it.
    const std::string good = Package(R"({"source": "server"})");
    engine::testsupport::LoopbackServer server;
    std::atomic<int> libraryHits = 0;
};

TEST_F(DownloaderLoopbackTest, A503IsRetriedAfterASecondAndTheCachedPackageNeedsNoRequest) {
    auto abm = Initialised();
    const double start = engine.Clock().Now();
    auto package = Fetch(*abm, "game/library");
    ASSERT_TRUE(package);
    // Two refusals and one success; a higher count would mean that the package was fetched again
    // after it had arrived.
    EXPECT_EQ(libraryHits, 3);
    EXPECT_GE(engine.Clock().Now() - start, 2.0) << "two waits of a second of game time";
    EXPECT_TRUE(abm->IsVersionCached("game/library"));

    // A second manager shares nothing with the first but what is stored, so an unchanged hit count
    // proves that the package was kept beyond the manager that fetched it.
    auto next = Initialised();
    EXPECT_TRUE(Fetch(*next, "game/library"));
    EXPECT_EQ(libraryHits, 3) << "served from the cache";
}

TEST_F(DownloaderLoopbackTest, ACutPackageIsNothingAndNeverCached) {
    auto abm = Initialised();
    EXPECT_FALSE(Fetch(*abm, "game/broken"));
    // Checked apart from the result, since a damaged package left in the cache would be handed to
    // later passes without any request.
    EXPECT_FALSE(abm->IsVersionCached("game/broken"));
}

}  // namespace
}  // namespace gametest
