// Content passes over the storage this build packs from content/: read straight from the
// default file:// address, and through a loopback server that serves the same folder (its
// boot file pointing at the server) and counts every request.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "../engine/web/HostileBodies.h"
#include "../engine/web/LoopbackServer.h"
#include "ContentTest.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/templates/Template.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Settings.h"
#include "support/ContentStorage.h"

namespace gametest {
namespace {

using Error = DownloadManager::Error;

// Needs the base packages and, when set, one book's.
struct Client : DownloadManager::IDownload {
    std::string book;
    std::vector<Error> finished;
    std::vector<int> asked;  // kb of each OnNeedsDownload
    std::vector<std::string> loaded;

    void OnFinishDownload(Error rr) override { finished.push_back(rr); }
    // Agrees to the download from inside the callback, so a pass runs on without any further call
    // from the test.
    void OnNeedsDownload(int kb) override {
        asked.push_back(kb);
        DownloadManager::Get().DoDownload();
    }
    void OnCompletedLoadPackage(const std::string& name) override { loaded.push_back(name); }
    // The prefix takes in every package whose name begins with the book's, so "marivane_1" covers
    // "game/marivane_1" and longer names that start the same way. The check for an empty book
    // matters, since the bare prefix "game/" would match the packages of all books.
    bool IsPackageNeededNow(const std::string& name) override {
        return DownloadManager::IsBasePackage(name) || (!book.empty() && name.starts_with("game/" + book));
    }
};

std::filesystem::path StorageFolder() {
    return Settings::BuildContentStorage().substr(std::string_view("file://").size());
}

class DownloadManagerTest : public RealWebContentTest {
protected:
    // Runs a pass to its end.
    std::optional<Error> Pass(Client& client, bool useLocalCached = false) {
        // A client may go through several passes, so the end of this one shows as one more entry
        // in finished, not as a list that is no longer empty.
        const std::size_t before = client.finished.size();
        EXPECT_TRUE(DownloadManager::Get().Open(&client, useLocalCached));
        StepUntil([&] { return client.finished.size() > before; });
        // A failed ASSERT inside StepUntil returns only from StepUntil, so a timeout still arrives
        // here. Without this line back() would read an empty list or hand out the result of the
        // previous pass.
        if (client.finished.size() == before) return std::nullopt;
        return client.finished.back();
    }
    // False as long as there is no file table at all. Keys are compared exactly, and the
    // registered ones are lower-case paths without an extension.
    static bool Registered(const std::string& key) {
        return ResourcesEx::files && ResourcesEx::files->contains(key);
    }
};

TEST_F(DownloadManagerTest, AFreshInstallDownloadsTheBasePackagesFromTheBuildsOwnStorage) {
    Client client;
    ASSERT_EQ(Pass(client), Error::None);
    EXPECT_EQ(client.asked, std::vector<int>{9}) << "2 + 3 + 4 kB of base packages";
    EXPECT_EQ(client.loaded, (std::vector<std::string>{"game/library", "game/popups", "game/banners"}));
    EXPECT_TRUE(Registered("books/mylibrary"));
    EXPECT_TRUE(Registered("popups/popupnewcontent"));
    EXPECT_TRUE(Registered("banners/winter_lodge"));
    EXPECT_FALSE(Registered("books/booksdata/marivane_1/downloadtags/marivane_1"))
        << "not needed: not registered";
    EXPECT_EQ(DownloadManager::BundlesVersion(), "b1");
    EXPECT_FALSE(DownloadManager::tryLocal);
    EXPECT_TRUE(App::LoadText(DownloadManager::LocalCopyName(), {"Data"}));
    EXPECT_TRUE(DownloadManager::Get().IsCompleted("game/marivane_1")) << "skipped counts as complete";
    EXPECT_EQ(DownloadManager::Get().Owner().Name(), "Runtime - DownloadManager");
    EXPECT_FALSE(DownloadManager::Get().sliderParent->ActiveSelf());

    // A pass for a book swaps the previous book out and brings its tags and first episode.
    client.book = "marivane_1";
    // The base packages are cached by now, and the client's wider answer in IsPackageNeededNow is
    // what brings the book in. The load below uses mixed case and the Registered checks lower
    // case, yet both reach the same entries.
    ASSERT_EQ(Pass(client), Error::None);
    EXPECT_EQ(ResourcesEx::LoadText("Books/BooksData/marivane_1/downloadTags/marivane_1"), "marivane_1\n");
    EXPECT_TRUE(Registered("books/booksdata/marivane_1/narrative/narrative_s01_e001"));
    EXPECT_FALSE(Registered("books/booksdata/marivane_2/downloadtags/marivane_2"));
}

TEST_F(DownloadManagerTest, OpenDuringAPassIsRefusedAndLeavesItRunning) {
    Client client, other;
    ASSERT_TRUE(DownloadManager::Get().Open(&client, false));
    EXPECT_FALSE(DownloadManager::Get().Open(&other, false));
    StepUntil([&] { return !client.finished.empty(); });
    EXPECT_EQ(client.finished, std::vector<Error>{Error::None});
    // The refused client must not hear of the end of a pass it did not start.
    EXPECT_TRUE(other.finished.empty());
}

// Get normally copies a template. Each case spoils that template so that the copy is of no use,
// and then expects a bare manager that is active, persistent and able to run a whole pass.
TEST_F(DownloadManagerTest, ATemplateThatMakesNoInstanceGivesOneWithoutWidgetsThatStillRunsPasses) {
    struct Case {
        const char* how;
        std::function<void(engine::GameObject& root)> spoil;
    };
    const Case cases[] = {
        {"root switched off", [](engine::GameObject& root) { root.SetActive(false); }},
        {"no download component",
         [](engine::GameObject& root) { engine::Destroy(root.GetComponent<DownloadManager>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engine::Resources::SetRoot(engine::Resources::Root());  // a fresh copy of the template
        const auto source = engine::Resources::Load<engine::Template>("Core/Runtime - DownloadManager");
        ASSERT_TRUE(source);
        // Changes the loaded template itself, so it has to come before the first Get of the round,
        // which makes the copy.
        c.spoil(source->Root());

        DownloadManager& manager = DownloadManager::Get();
        // The replacement is kept as the instance; a second Get must not build another.
        EXPECT_EQ(&DownloadManager::Get(), &manager);
        EXPECT_TRUE(manager.Owner().ActiveInHierarchy());
        EXPECT_TRUE(manager.Owner().IsPersistent());
        EXPECT_FALSE(manager.sliderParent) << "no widgets";
        // Gives the destroyed copy a frame to leave the list of root objects before they are
        // counted.
        engine.StepFrame();
        const auto copies =
            std::count_if(engine::RootObjects().begin(), engine::RootObjects().end(),
                          [](const auto& root) { return root->Name().starts_with("Runtime"); });
        EXPECT_EQ(copies, 1) << "the failed copy is gone";
        Client client;
        EXPECT_EQ(Pass(client), Error::None);
        // Removes this round's manager, so that the next round's Get starts from its own spoiled
        // template instead of finding this one.
        engine::Destroy(&manager.Owner());
        engine.StepFrame();
    }
}

TEST_F(DownloadManagerTest, ThePercentageCountsSkippedAsDoneFailedAsNothingAndNeverShowsAHundredEarly) {
    struct Case {
        std::map<std::string, double> states;
        int percentage, completed, failed;
    };
    // A running package counts as its fraction, one at 100 or above as 1, a failed one (-100) as
    // 0, and the mean is rounded down. The first case gives (1 + 0.5 + 0 + 0) / 4 = 37.5 %, so 37.
    // The second gives (4 + 0.999) / 5 = 99.98 %, so 99, and its 100.1 adds no more than 1. A pass
    // with no packages is complete at 100.
    const Case cases[] = {
        {{{"a", 100}, {"b", 0.5}, {"c", 0}, {"d", -100}}, 37, 1, 1},
        {{{"a", 100}, {"b", 100}, {"c", 100.1}, {"d", 100}, {"e", 0.999}}, 99, 4, 0},
        {{}, 100, 0, 0},
    };
    DownloadManager& manager = DownloadManager::Get();
    for (const Case& c : cases) {
        manager.status = c.states;
        // No count can be -1, so an output that is left unwritten shows up in the checks.
        int completed = -1, failed = -1, total = -1;
        EXPECT_EQ(manager.GetGlobalStatus(completed, failed, total), c.percentage);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(total, static_cast<int>(c.states.size()));
    }
    // No status table means 0 %, unlike the empty table above, which means 100 %.
    manager.status.reset();
    int completed, failed, total;
    EXPECT_EQ(manager.GetGlobalStatus(completed, failed, total), 0) << "no pass";
}

// The storage folder behind a loopback server; its boot files name the server.
class LoopbackStorageTest : public DownloadManagerTest {
protected:
    // One route serves the whole storage folder and works in a fixed order: count the request,
    // hold it, refuse it, then read the file. Counting comes first so that a test can see a
    // request arrive while its answer is still held back.
    void SetUp() override {
        server.Routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = req.matches[1];
            {
                // The lock covers the count alone. Held any longer, it would block Hits in the
                // test's thread for as long as a request is on hold.
                std::lock_guard lock(mutex);
                ++hits[path];
            }
            const auto [hold, fail] = Faults();
            if (path == hold) server.Hold();
            if (path == fail) {
                res.status = 404;
                return;
            }
            auto body = engine::files::ReadWholeFile(StorageFolder() / path);
            if (!body) {
                res.status = 404;
                return;
            }
            // The boot file names the address from which the manifest and packages are fetched.
            // Pointing it at this server keeps those requests on the loopback, where they are
            // counted and can be held or refused.
            if (path.starts_with("ASSETS_MV100/")) {
                auto boot = nlohmann::json::parse(*body);
                boot["URL"] = server.Url("/b1");
                *body = boot.dump();
            }
            res.set_content(*body, "application/octet-stream");
        });
        server.Start();
        UseContentStorage(server.Url(""));
    }
    // The server is a member of this class, so it is destroyed before the base destructor gets to
    // its own reset. The client has to let go of its connections here, while the server still
    // exists.
    void TearDown() override { engine::web::ResetShared(); }

    // Returns copies, so the handler can act on them after the lock is released.
    std::pair<std::string, std::string> Faults() {
        std::lock_guard lock(mutex);
        return {holdPath, failPath};
    }
    void SetFaults(std::string hold, std::string fail) {
        std::lock_guard lock(mutex);
        holdPath = std::move(hold);
        failPath = std::move(fail);
    }
    // Asking for a path that was never requested adds an entry of 0, which leaves the sum in
    // PackageHits unchanged.
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        return hits[path];
    }
    // Counts what lies under game/ only; the boot file and the manifest, "b1/Android/Android",
    // stay out of the sum.
    int PackageHits() {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& [path, n] : hits) count += path.starts_with("b1/Android/game/") ? n : 0;
        return count;
    }

    engine::testsupport::LoopbackServer server;
    std::mutex mutex;
    std::map<std::string, int> hits;
    std::string holdPath, failPath;  // answers held, or refused with 404; guarded by mutex
};

TEST_F(LoopbackStorageTest, ASecondPassFetchesTheBootFileButNoPackage) {
    Client client;
    ASSERT_EQ(Pass(client), Error::None);
    EXPECT_EQ(Hits(DownloadManager::BootPath()), 1);
    EXPECT_EQ(PackageHits(), 3);

    ASSERT_EQ(Pass(client), Error::None);
    EXPECT_EQ(Hits(DownloadManager::BootPath()), 2) << "the boot file is always asked fresh";
    EXPECT_EQ(PackageHits(), 3) << "every package comes from the cache";
    EXPECT_EQ(client.asked.size(), 1u) << "nothing left to download: no question";
    EXPECT_TRUE(Registered("books/mylibrary"));

    // Reusing this run's boot text asks nothing at all of the storage for it.
    ASSERT_EQ(Pass(client, true), Error::None);
    EXPECT_EQ(Hits(DownloadManager::BootPath()), 2);
    EXPECT_TRUE(DownloadManager::tryLocal);
}

TEST_F(LoopbackStorageTest, AnUnreachableStorageServesTheLocalCopyAndTheCachedPackages) {
    Client client;
    ASSERT_EQ(Pass(client), Error::None);
    const int requests = PackageHits();

    server.Routes().stop();
    UseContentStorage("http://127.0.0.1:1");  // refused at once
    ASSERT_EQ(Pass(client), Error::None);
    // Open asked for a fresh boot file, so the flag shows that the pass fell back to the local
    // copy by itself.
    EXPECT_TRUE(DownloadManager::tryLocal);
    EXPECT_EQ(PackageHits(), requests);
    EXPECT_TRUE(Registered("books/mylibrary"));
    EXPECT_EQ(client.asked.size(), 1u) << "all cached: no question";

    // A book never downloaded cannot come from the cache.
    client.book = "marivane_2";
    EXPECT_EQ(Pass(client), Error::UnableToDownload);
}

TEST_F(LoopbackStorageTest, WithoutALocalCopyAnUnreachableStorageFailsWithoutAnyPackageRequest) {
    UseContentStorage("http://127.0.0.1:1");
    Client client;
    // The data of this test is fresh, so there is no earlier boot text to fall back on, and
    // without one the pass never learns which packages exist.
    EXPECT_EQ(Pass(client), Error::UnableToDownload);
    EXPECT_EQ(PackageHits(), 0);
    EXPECT_FALSE(DownloadManager::Get().isProcessing);
}

TEST_F(LoopbackStorageTest, AStalledDownloadFailsAfterFiftySecondsAFailedOneAtOnceAndARetrySucceeds) {
    Client client;
    const std::string held = "b1/Android/game/popups";
    SetFaults(held, "");
    ASSERT_TRUE(DownloadManager::Get().Open(&client, false));
    // The stall is timed from the moment the request has reached the server, so that the earlier
    // steps of the pass do not blur the measurement.
    StepUntil([&] { return Hits(held) == 1; });
    // The percentage stands still: game time alone ends the pass.
    const double start = engine.Clock().Now();
    // 400 frames of 0.25 s are 100 s of game time, twice the limit, so a watchdog that never fires
    // ends the loop with an empty list instead of hanging the test.
    int polls = 0;
    while (client.finished.empty() && polls++ < 400) engine.StepFrame(0.25);
    ASSERT_EQ(client.finished, std::vector<Error>{Error::UnableToDownload});
    EXPECT_GT(engine.Clock().Now() - start, DownloadManager::MAX_TIMEOUT);
    EXPECT_LT(engine.Clock().Now() - start, DownloadManager::MAX_TIMEOUT + 2);
    EXPECT_FALSE(DownloadManager::Get().sliderParent->ActiveSelf());
    // The hold is cleared before the release, so that the next pass gets its popups answered and
    // meets one fault only, the refused banners.
    SetFaults("", "b1/Android/game/banners");
    server.Release();

    EXPECT_EQ(Pass(client), Error::UnableToDownload);
    // Popups was not refused this time; the missing banners alone keeps it out, since registration
    // waits for the whole pass.
    EXPECT_FALSE(Registered("popups/popupnewcontent")) << "a failed pass registers nothing";

    SetFaults("", "");
    EXPECT_EQ(Pass(client), Error::None);
    EXPECT_TRUE(Registered("banners/banners"));
}

// A storage that turns hostile one way at a time: a boot file or a package that is a
// megabyte of gzip decoding to a gigabyte, a manifest over its limit, a package that stops
// halfway. Game time follows real time here, as in a window, so that the stall limit (real
// seconds) and the watchdog (game seconds) race as they would on a device.
class HostileStorageTest : public DownloadManagerTest {
protected:
    enum class Fault { BootBomb, BigManifest, PackageBomb, PackageStall };

    // The handlers look at the fault on every request, so one server and one set of routes serve
    // all four cases. Each case spoils one answer and leaves those before it intact, so the pass
    // gets as far as the step under test.
    void SetUp() override {
        auto& routes = server.Routes();
        routes.Get("/" + DownloadManager::BootPath(),
                   [this](const httplib::Request&, httplib::Response& res) {
                       if (fault == Fault::BootBomb) return Bomb(res);
                       const nlohmann::json boot{
                           {"URL", server.Url("/b1")},
                           {"assets", nlohmann::json::array({{{"file", "game/library"}, {"kb", 1}}})}};
                       res.set_content(boot.dump(), "application/json");
                   });
        routes.Get("/b1/Android/Android", [this](const httplib::Request&, httplib::Response& res) {
            // 3 << 20 is 3,145,728 bytes of plain text, sent without compression, so the size
            // itself is what the client has to refuse.
            res.set_content(fault == Fault::BigManifest ? std::string(3 << 20, 'x') : manifest,
                            "application/octet-stream");
        });
        routes.Get("/b1/Android/game/library", [this](const httplib::Request&, httplib::Response& res) {
            if (fault == Fault::PackageBomb) return Bomb(res);
            // The full length is announced, but the first call, at offset 0, writes only half of
            // it. The next call has an offset above 0 and holds for up to 60 s, longer than
            // PassInRealTime waits, so the client has to give up by itself; returning false then
            // breaks off the answer.
            res.set_content_provider(library.size(), "application/octet-stream",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) {
                                             server.Hold(std::chrono::seconds(60));
                                             return false;
                                         }
                                         sink.write(library.data(), library.size() / 2);
                                         return true;
                                     });
        });
        server.Start();
        UseContentStorage(server.Url(""));
    }
    // The release comes first, because a stalled handler could otherwise sit in its hold for up to
    // a minute while the server is shutting down.
    void TearDown() override {
        server.Release();
        engine::web::ResetShared();
    }

    static void Bomb(httplib::Response& res) {
        // Built once, on the first request that needs it, and shared by the boot file and the
        // package case.
        static const std::string bomb = engine::testsupport::GzipOfZeros(1024);
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "application/octet-stream");
    }
    // Frames whose game time is the real time they took, until the pass ends or 30 s pass.
    std::optional<Error> PassInRealTime(Client& client) {
        EXPECT_TRUE(DownloadManager::Get().Open(&client, false));
        auto last = std::chrono::steady_clock::now();
        const auto deadline = last + std::chrono::seconds(30);
        while (client.finished.empty() && std::chrono::steady_clock::now() < deadline) {
            // Sleeping before the clock is read makes each frame at least 5 ms long, and the sleep
            // counts as game time too.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = std::chrono::steady_clock::now();
            engine.StepFrame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        if (client.finished.empty()) return std::nullopt;
        return client.finished.back();
    }
    // The largest file the game keeps, in its data and cache folders.
    static std::uintmax_t LargestFileKept() {
        std::uintmax_t largest = 0;
        for (const auto& root : {engine::folders::PersistentData(), engine::folders::TemporaryCache()}) {
            std::error_code ec;
            // With an error code, a folder that does not exist yields an empty range instead of an
            // exception, and so counts as holding nothing.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
                if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
        }
        return largest;
    }

    // Must stay above manifest: members are initialised in the order of their declaration, and the
    // manifest takes its hash and size from these bytes. Both stand above the server, so they also
    // outlive it.
    const std::string library =
        engine::packages::WritePackage({{"assets/0 game content/resourcesab/books/mylibrary.json", "{}", ""}})
            .value_or("");
    const std::string manifest =
        engine::packages::WritePackage(
            {{"assetbundlemanifest",
              engine::packages::ContentManifest(
                  {{"game/library", engine::packages::Hash128::OfContent(library), {}, library.size()}})
                  .ToJson(),
              ""}})
            .value_or("");
    // Atomic because the test sets it while the server's threads read it.
    std::atomic<Fault> fault = Fault::BootBomb;
    engine::testsupport::LoopbackServer server;
};

TEST_F(HostileStorageTest, EachHostileAnswerEndsThePassInSecondsWithBoundedMemoryAndNothingOnDisk) {
    // The peak never falls, so one comparison after the loop covers all four cases. Unpacking even
    // one gigabyte would go far beyond the 200 MB allowed.
    const std::uint64_t peakBefore = engine::testsupport::PeakResidentBytes();
    for (const Fault f : {Fault::BootBomb, Fault::BigManifest, Fault::PackageBomb, Fault::PackageStall}) {
        SCOPED_TRACE(static_cast<int>(f));
        fault = f;
        // A new client for each round, since PassInRealTime takes any entry in finished as the end
        // of its pass.
        Client client;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(PassInRealTime(client), Error::UnableToDownload);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
            << "well before the 50 s watchdog";
        EXPECT_LT(LargestFileKept(), 1u << 20);
        // Only the first round can check this: later rounds serve a valid boot file, of which a
        // copy may be kept.
        if (f == Fault::BootBomb) {
            EXPECT_FALSE(App::LoadText(DownloadManager::LocalCopyName(), App::Subfolders{"Data"}))
                << "no copy of a boot file that never arrived";
        }
    }
    EXPECT_LT(engine::testsupport::PeakResidentBytes() - peakBefore, 200u << 20);
}

}  // namespace
}  // namespace gametest
