/*
 * Runs AssetBundleManager against scripted web answers, from loading the manifest to releasing
 * packages. The manifest has to be there first, because a package it does not list is refused.
 * Requests then queue up and run one at a time, and each caller gets its package, or an empty one
 * on failure, through a callback. That callback comes either within GetBundle or while frames are
 * stepped, so the tests step until it has been called. Loaded packages are counted by reference
 * and stay open until the last one is given back.
 */
#include "game/core/content/AssetBundleManager.h"

#include <gtest/gtest.h>

#include "ContentTest.h"
#include "engine/files/AtomicFile.h"
#include "engine/packages/PackageCache.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Assets.h"

namespace gametest {
namespace {

using AssetBundles::AssetBundleManager;
using AssetBundles::LoadedPackage;
using engine::packages::Hash128;
using engine::web::FakeAnswer;

// Both packages hold an object under this same name, so its bytes tell which package it came from.
const std::string kCover = "assets/0 game content/resourcesab/books/cover.png";

class AssetBundleManagerTest : public ContentTest {
protected:
    // Only the manifest is served here; each test scripts the packages' own answers. The two
    // package members are filled at construction, before SetUp runs.
    void SetUp() override { ServeManifestOf({{"game/library", library}, {"game/marivane_1", book}}); }
    void ServePackages() {
        web->Answer(Address("game/library"), FakeAnswer::Ok(library));
        web->Answer(Address("game/marivane_1"), FakeAnswer::Ok(book));
    }
    std::string Address(std::string_view package) {
        return std::string(kPackageFolder) + std::string(package);
    }
    // Counts exact addresses, so every retry counts as a request of its own.
    std::size_t RequestsOf(std::string_view package) {
        std::size_t count = 0;
        for (const auto& url : web->Requested()) count += url == Address(package);
        return count;
    }
    // Reads 0 as long as no manifest has been stored.
    int StoredManifestVersion() {
        return static_cast<int>(engine::prefs::Shared().GetInt(AssetBundleManager::ManifestVersionKey));
    }

    // Asks for the package and answers with what the callback got, and when.
    struct Completion {
        bool called = false;
        LoadedPackage package;
        // Engine clock time of the callback, or -1 while it has not come.
        double at = -1;
    };
    std::shared_ptr<Completion> Get(AssetBundleManager& abm, const std::string& name) {
        auto completion = std::make_shared<Completion>();
        // The callback shares ownership of the completion, so a late answer still has somewhere to
        // write even if the test has let go of it.
        abm.GetBundle(name, [this, completion](const std::string&, LoadedPackage package) {
            completion->called = true;
            completion->package = std::move(package);
            completion->at = engine.Clock().Now();
        });
        return completion;
    }

    const std::string library = PackageOf({{kCover, "library cover", ""}});
    const std::string book = PackageOf({{kCover, "book cover", ""}});
};

TEST_F(AssetBundleManagerTest, HttpStatus503IsRetriedThreeTimesASecondApart) {
    web->Answer(Address("game/library"), FakeAnswer::Status(503));
    auto abm = Initialised();
    const double start = engine.Clock().Now();
    auto completion = Get(*abm, "game/library");
    StepUntil([&] { return completion->called; });
    EXPECT_FALSE(completion->package);
    // One first attempt and three retries make four requests.
    EXPECT_EQ(RequestsOf("game/library"), 4u);
    // Three waits of one second give at least 3.0 s; the extra 0.2 s leaves room for the frames in
    // between.
    EXPECT_GE(completion->at - start, 3.0);
    EXPECT_LT(completion->at - start, 3.2);
    EXPECT_TRUE(abm->ActiveBundles().contains("game/library")) << "a failed package is known as failed";
    // No frame is stepped after this call, so the answer must come from within GetBundle itself.
    auto again = Get(*abm, "game/library");
    EXPECT_TRUE(again->called) << "and answered at once, without a new request";
    EXPECT_EQ(RequestsOf("game/library"), 4u);
}

TEST_F(AssetBundleManagerTest, OtherFailuresCompleteAtOnce) {
    web->Answer(Address("game/library"), FakeAnswer::Status(404));
    web->Answer(Address("game/marivane_1"), FakeAnswer::ConnectionFailure());
    auto abm = Initialised();
    const double start = engine.Clock().Now();
    auto missing = Get(*abm, "game/library");
    // This one queues behind the 404, so its completion time covers both failures. Staying under
    // 0.2 s leaves no room for even one retry wait, and two requests in total confirm it.
    auto offline = Get(*abm, "game/marivane_1");
    StepUntil([&] { return missing->called && offline->called; });
    EXPECT_FALSE(missing->package);
    EXPECT_FALSE(offline->package);
    EXPECT_LT(offline->at - start, 0.2);
    EXPECT_EQ(RequestsOf("game/library") + RequestsOf("game/marivane_1"), 2u);
}

TEST_F(AssetBundleManagerTest, ACachedCopyThatNoLongerOpensIsFetchedOnceMoreUncached) {
    ServePackages();
    const Hash128 hash = Hash128::OfContent(library);
    ASSERT_TRUE(engine::packages::detail::StoreInCache("game/library", hash, library));
    // Overwrites the cached file with junk of the same length under the right name, so neither the
    // name nor the size gives it away, only the contents.
    ASSERT_TRUE(engine::files::WriteFileAtomically(
        engine::packages::CacheFolder() / engine::packages::detail::CacheFileName("game/library", hash),
        std::string(library.size(), '!')));
    auto abm = Initialised();
    auto completion = Get(*abm, "game/library");
    StepUntil([&] { return completion->called; });
    ASSERT_TRUE(completion->package);
    // Opening the damaged copy needs no request, so the single one counted is the fresh download.
    EXPECT_EQ(RequestsOf("game/library"), 1u);
    EXPECT_FALSE(engine::packages::IsCached("game/library", hash))
        << "caching is off for the rest of the pass";
}

TEST_F(AssetBundleManagerTest, TwoRequestsForOnePackageShareOneFetch) {
    ServePackages();
    auto abm = Initialised();
    auto first = Get(*abm, "game/marivane_1");
    // Asked before any frame is stepped, while the first request is still under way, so it has to
    // join that one.
    auto second = Get(*abm, "game/marivane_1");
    EXPECT_TRUE(abm->IsDownloading("game/MARIVANE_1")) << "names compare ignoring case";
    StepUntil([&] { return first->called && second->called; });
    ASSERT_TRUE(first->package);
    EXPECT_EQ(first->package, second->package);
    EXPECT_EQ(RequestsOf("game/marivane_1"), 1u);
    EXPECT_EQ(abm->ActiveBundles().at("game/marivane_1").References, 2);
    EXPECT_TRUE(abm->IsVersionCached("game/marivane_1"));

    // Each of the two callers holds a reference. The first unload takes the count from 2 to 1 and
    // the package stays open; the second takes it to 0, which closes it and removes its entry.
    abm->UnloadBundle("game/marivane_1", true, false);
    EXPECT_TRUE(first->package->IsLoaded());
    abm->UnloadBundle("game/marivane_1", true, false);
    EXPECT_FALSE(first->package->IsLoaded());
    EXPECT_FALSE(abm->GetActiveBundle("game/marivane_1"));
}

TEST_F(AssetBundleManagerTest, RequestsRunOneAtATimeInArrivalOrder) {
    ServePackages();
    auto abm = Initialised();
    std::vector<std::string> order;
    // The book is asked for first although the manifest is given the library first, so the order
    // seen can only be that of the calls.
    for (const char* name : {"game/marivane_1", "game/library"}) {
        abm->GetBundle(name, [&](const std::string& n, const LoadedPackage&) { order.push_back(n); });
    }
    EXPECT_EQ(RequestsOf("game/library"), 0u) << "waits for the running one";
    StepUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"game/marivane_1", "game/library"}));
}

TEST_F(AssetBundleManagerTest, TheManifestVersionAdvancesOnANetworkBootOnly) {
    ASSERT_EQ(StoredManifestVersion(), 0);
    auto first = Initialised();
    EXPECT_EQ(StoredManifestVersion(), 1);
    EXPECT_TRUE(engine::packages::IsCached("Android", Hash128::FromVersion(1)));
    // The second boot moves the stored version from 1 to 2, fetches the manifest again and drops
    // the cached copy of version 1.
    auto second = Initialised();
    EXPECT_EQ(StoredManifestVersion(), 2) << "an unchanged manifest is fetched under a new version";
    EXPECT_EQ(RequestsOf("Android"), 2u);
    EXPECT_FALSE(engine::packages::IsCached("Android", Hash128::FromVersion(1))) << "older versions dropped";

    // A boot from the local copy takes the stored version from the cache, offline.
    web->Answer(Address("Android"), FakeAnswer::ConnectionFailure());
    AssetBundleManager local;
    local.SetBaseUri(std::string(kContentRoot) + "/");
    // The second argument asks for the local copy. The network answer is set to fail, so success
    // here can only come from the cache, and neither the version nor the request count moves.
    auto wait = local.InitializeAsync({}, true);
    StepUntil([&] { return wait->IsDone(); });
    EXPECT_TRUE(wait->Success());
    EXPECT_TRUE(local.Initialized);
    EXPECT_EQ(StoredManifestVersion(), 2);
    EXPECT_EQ(RequestsOf("Android"), 2u);
}

TEST_F(AssetBundleManagerTest, NoManifestMeansNoPackages) {
    AssetBundleManager noAddress;
    // Without a base address there is nothing to wait for, so no wait object is returned.
    EXPECT_FALSE(noAddress.InitializeAsync({}, false));
    // The manager adds the platform folder and a manifest of the same name to the base address,
    // which is why "Android" appears twice.
    web->Answer("https://cdn.test/b2/Android/Android", FakeAnswer::Status(500));
    AssetBundleManager abm;
    abm.SetBaseUri("https://cdn.test/b2");
    auto wait = abm.InitializeAsync({}, false);
    StepUntil([&] { return wait->IsDone(); });
    EXPECT_FALSE(wait->Success());
    EXPECT_FALSE(abm.Initialized);
    // A boot that fails leaves the stored version where it was.
    EXPECT_EQ(StoredManifestVersion(), 0);
    auto completion = Get(abm, "game/library");
    EXPECT_TRUE(completion->called) << "answered at once";
    EXPECT_FALSE(completion->package);
    EXPECT_FALSE(abm.IsVersionCached("game/library"));
}

TEST_F(AssetBundleManagerTest, APackageTheManifestDoesNotListIsRefusedWithoutARequest) {
    // The server would deliver this package, so the refusal can only come from the manifest.
    web->Answer(Address("game/unlisted"), FakeAnswer::Ok(PackageOf({{kCover, "extra", ""}})));
    auto abm = Initialised();
    auto completion = Get(*abm, "game/unlisted");
    EXPECT_TRUE(completion->called) << "answered at once";
    EXPECT_FALSE(completion->package);
    // Gives a wrongly queued request the chance to go out before the count is taken.
    engine.StepFrames(3);
    EXPECT_EQ(RequestsOf("game/unlisted"), 0u) << "nothing could check its bytes";
}

TEST_F(AssetBundleManagerTest, BasePackagesKeepTheirObjectsWhenReleased) {
    ServePackages();
    auto abm = Initialised();
    auto base = Get(*abm, "game/library");
    auto other = Get(*abm, "game/marivane_1");
    StepUntil([&] { return base->called && other->called; });
    auto baseCover = base->package->Load<engine::PictureAsset>(kCover);
    auto bookCover = other->package->Load<engine::PictureAsset>(kCover);
    // Both pointers are used below, so the test must stop here if either load failed.
    ASSERT_TRUE(baseCover && bookCover);

    // Closes both packages but treats their objects differently: those of a base package such as
    // game/library stay usable, while the book's cover is released with its package.
    abm->Dispose();
    EXPECT_TRUE(abm->ActiveBundles().empty());
    EXPECT_FALSE(base->package->IsLoaded());
    EXPECT_FALSE(baseCover->released);
    EXPECT_EQ(baseCover->bytes, "library cover");
    EXPECT_TRUE(bookCover->released);
}

TEST_F(AssetBundleManagerTest, UnloadAllReleasesEveryPackageAndStopsRequests) {
    web->Answer(Address("game/library"), FakeAnswer::Ok(library));
    web->Answer(Address("game/marivane_1"), FakeAnswer::Never());
    auto abm = Initialised();
    auto loaded = Get(*abm, "game/library");
    // The library has to finish before the book is asked for: requests run one at a time, and one
    // that is never answered would hold up those behind it.
    StepUntil([&] { return loaded->called; });
    auto stuck = Get(*abm, "game/marivane_1");
    // Lets the unanswered request actually start, so that UnloadAll meets one in flight.
    engine.StepFrames(3);

    AssetBundleManager::UnloadAll();
    EXPECT_FALSE(loaded->package->IsLoaded());
    EXPECT_TRUE(engine::packages::LoadedPackages().empty());
    // Time enough for a callback that had wrongly survived to show up.
    engine.StepSeconds(2);
    EXPECT_FALSE(stuck->called) << "a stopped request never calls back";
}

TEST_F(AssetBundleManagerTest, ProgressIsReportedUnderThePackagesName) {
    // The delayed answer stretches the download, so that progress can be reported more than five
    // times.
    web->Answer(Address("game/library"), FakeAnswer::Ok(library).After(10));
    // Declared before the manager and so destroyed after it, because the progress callback writes
    // to it by reference.
    std::vector<std::string> names;
    auto abm = Initialised();
    // Set once the manifest is loaded, so the first name recorded belongs to the package.
    abm->OnProgress = [&](const std::string& name, float fraction, std::uint64_t) {
        EXPECT_GE(fraction, 0.0f);
        EXPECT_LE(fraction, 1.0f);
        names.push_back(name);
    };
    auto completion = Get(*abm, "game/library");
    StepUntil([&] { return completion->called; });
    EXPECT_GT(names.size(), 5u);
    EXPECT_EQ(names.front(), "game/library");
}

TEST(BasePackage, ByTheStartOfTheLowerCasedName) {
    // A name needs only to begin with a base prefix, in whatever case: "game/bannersHD" and
    // "Game/Library_Covers" both pass.
    for (const char* name : {"game/library", "Game/Library_Covers", "game/popups", "game/bannersHD"}) {
        EXPECT_TRUE(AssetBundleManager::IsBasePackage(name)) << name;
    }
    // The prefix has to stand at the very start and include "game/", so "library" and
    // "other/game/library" are refused.
    for (const char* name : {"", "game/marivane_1", "library", "other/game/library"}) {
        EXPECT_FALSE(AssetBundleManager::IsBasePackage(name)) << name;
    }
}

}  // namespace
}  // namespace gametest
