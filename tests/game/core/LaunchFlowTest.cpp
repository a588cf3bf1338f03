// The launch from a cold start to the first real screen, over the build's own content
// storage (file:// addresses, the real web client): a new player accepts the terms and is
// routed into the first episode; the same install launched again goes home without asking.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../GameTest.h"
#include "../support/FreshPreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenes/SceneManager.h"
#include "engine/web/CurlClient.h"
#include "game/core/RunnerLaunch.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupTC.h"
#include "game/episode/NarrativeCanvas.h"

namespace {

// The real client, with the addresses it was asked for.
class RecordingWeb final : public engine::web::Client {
public:
    // The list belongs to the fixture and is held by reference, so a test can read it while the
    // installed client is owned elsewhere.
    explicit RecordingWeb(std::vector<std::string>& asked) : asked(asked) {}
    std::shared_ptr<engine::web::Request> Get(std::string url, double timeoutSeconds) override {
        // Noted before the call below moves the text out of url.
        asked.push_back(url);
        return real.Get(std::move(url), timeoutSeconds);
    }
    void Poll() override { real.Poll(); }

private:
    engine::web::CurlClient real;
    std::vector<std::string>& asked;
};

class LaunchFlowTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    // The fixture's members exist by the time this body runs, so the client can be given a
    // reference to the list.
    LaunchFlowTest() { UseRecordingWeb(); }

    void UseRecordingWeb() {
        asked.clear();
        engine::web::InstallShared(std::make_unique<RecordingWeb>(asked));
    }

    // Frames of game time, each giving the file transfers a real millisecond; at most a
    // minute of game time.
    bool StepUntil(const std::function<bool()>& condition) {
        // The condition is tested before each frame, so one that already holds costs no time. 3600
        // frames to a minute make a frame 1/60 s. It is tested once more after the loop, which
        // counts a success on the very last frame; it must therefore bear being called repeatedly.
        for (int frame = 0; frame < 3600 && !condition(); ++frame) {
            engine.StepFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return condition();
    }

    static bool InScene(const char* name) { return engine::SceneManager::ActiveSceneName() == name; }
    // False before the popup manager exists, with no popup in front, and with a popup of another
    // type there, as the cast gives null for the last two.
    static bool TermsShown() {
        auto* manager = PopupManager::Instance();
        return manager && dynamic_cast<PopupTC*>(manager->frontPopup.Get());
    }
    // Counts requests, not distinct addresses, so a package fetched twice shows up as 2.
    int Asked(const std::string& part) const {
        int count = 0;
        for (const auto& url : asked) count += url.find(part) != std::string::npos;
        return count;
    }

    std::vector<std::string> asked;
};

TEST_F(LaunchFlowTest, ANewPlayerAcceptsTheTermsAndGoesIntoTheFirstEpisodeThenComesBackHome) {
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil(TermsShown));
    EXPECT_EQ(Asked(DownloadManager::BootPath()), 0) << "nothing is fetched before the terms are accepted";
    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupTC/Panel/Buttons/Accept"));

    ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    EXPECT_EQ(engine::prefs::Shared().GetInt("TC_ACCEPTED"), 1);
    EXPECT_TRUE(ResourcesEx::IsFromPackage("books/myLibrary")) << "the catalogue of the downloaded packages";
    EXPECT_TRUE(ResourcesEx::IsFromPackage("books/booksData/marivane_1/downloadTags/marivane_1")) << "the default book's";
    ASSERT_TRUE(App::Library() && App::Library()->Initialized);
    EXPECT_EQ(App::Book(), "marivane_1");
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookKey, "marivane_1");
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 1);
    EXPECT_EQ(App::Game()->GamesPlayed(), 1);
    const int firstRunPackages = Asked("/game/library") + Asked("/game/marivane_1");
    EXPECT_EQ(firstRunPackages, 2);

    // The name is written to the save before the relaunch, so the second run starts from an
    // install whose player already has one.
    App::Game()->PlayerNameSet("marivane_1", "Robin");
    App::Game()->Save(true);
    Relaunch();
    // Starts the list again from empty; the counts below are those of the second run alone.
    // Without it the first run's two package requests would still be in the sum that must be 0.
    UseRecordingWeb();
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary"); }));
    EXPECT_FALSE(TermsShown());
    EXPECT_EQ(Asked(DownloadManager::BootPath()), 2) << "a fresh boot file for each pass: base, then the book";
    EXPECT_EQ(Asked("/game/library") + Asked("/game/marivane_1"), 0) << "the packages come from the cache";
    EXPECT_TRUE(ResourcesEx::IsFromPackage("books/booksData/marivane_1/downloadTags/marivane_1"));
    // The first run counted 1, so this also shows that the save itself came through the relaunch.
    EXPECT_EQ(App::Game()->GamesPlayed(), 2);
}

}  // namespace
