// The launch from a cold start to the first real screen, over the build's own content
// storage (file:// addresses, the real web client): a new player accepts the terms and is
// routed into the first episode; the same install launched again goes home without asking.
#include <gtest/gtest.h>

#include "LaunchTest.h"
#include "engine/device/Device.h"
#include "engine/prefs/Preferences.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/core/settings/Version.h"
#include "game/core/ui/PopupExitGame.h"
#include "game/core/ui/PopupInfo.h"
#include "game/episode/NarrativeCanvas.h"

namespace {

using LaunchFlowTest = gametest::LaunchTest;

TEST_F(LaunchFlowTest, ANewPlayerAcceptsTheTermsAndGoesIntoTheFirstEpisodeThenComesBackHome) {
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil(TermsShown));
    EXPECT_EQ(Asked(DownloadManager::BootPath()), 0) << "nothing is fetched before the terms are accepted";
    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupTC/Panel/Buttons/Accept"));

    ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    EXPECT_EQ(engine::prefs::Shared().GetInt("TC_ACCEPTED"), 1);
    EXPECT_TRUE(ResourcesEx::IsFromPackage("books/myLibrary")) << "the catalogue of the downloaded packages";
    EXPECT_TRUE(ResourcesEx::IsFromPackage("books/booksData/marivane_1/downloadTags/marivane_1"))
        << "the default book's";
    ASSERT_TRUE(App::Library() && App::Library()->Initialized);
    EXPECT_EQ(App::Book(), "marivane_1");
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookKey, "marivane_1");
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 1);
    EXPECT_EQ(App::Game()->GamesPlayed(), 1);
    const int firstRunPackages = Asked("/game/library") + Asked("/game/marivane_1");
    EXPECT_EQ(firstRunPackages, 2);

    App::Game()->PlayerNameSet("marivane_1", "Robin");
    App::Game()->Save(true);
    LetTheLastSaveUpload();
    Relaunch();
    UseRecordingWeb();
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary"); }));
    EXPECT_FALSE(TermsShown());
    EXPECT_EQ(Asked(DownloadManager::BootPath()), 2)
        << "a fresh boot file for each pass: base, then the book";
    EXPECT_EQ(Asked("/game/library") + Asked("/game/marivane_1"), 0) << "the packages come from the cache";
    EXPECT_TRUE(ResourcesEx::IsFromPackage("books/booksData/marivane_1/downloadTags/marivane_1"));
    EXPECT_EQ(App::Game()->GamesPlayed(), 2);
    engine.StepFrames(3);
    EXPECT_EQ(engine.LabelText("Canvas/Safe/Scroll/Viewport/Content/Resume/Title"), "Sunset Villa")
        << "the home screen's resume card of the book just played";
}

// The storage out of reach: the boot file's local copy and the cached packages stand in.
TEST_F(LaunchFlowTest, OfflineWithContentCachedAReturningPlayerStillGoesHome) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    App::Game()->PlayerNameSet("marivane_1", "Robin");
    App::Game()->Save(true);
    LetTheLastSaveUpload();

    Relaunch();
    UseRecordingWeb();
    gametest::UseContentStorage("file:///nonexistent/marivane-storage");
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary"); }));
    EXPECT_GT(Asked("nonexistent"), 0);
    EXPECT_TRUE(ResourcesEx::IsFromPackage("books/booksData/marivane_1/downloadTags/marivane_1"));
}

// Nothing cached and no storage: the retry box, again after each close. The stored book,
// unknown to the built-in catalogue, is kept while offline; the downloaded catalogue does
// not list it either, so the fallback book replaces it instead of locking every launch in
// the retry box.
TEST_F(LaunchFlowTest, WithoutContentTheRetryBoxComesBackUntilTheStorageAnswers) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    engine::prefs::Shared().SetString("TAVO2_Default_Book", "marivane_9");
    gametest::UseContentStorage("file:///nonexistent/marivane-storage");
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil(RetryShown));
    EXPECT_EQ(engine::prefs::Shared().GetString("TAVO2_Default_Book"), "marivane_9");
    EXPECT_FALSE(App::Library()->Initialized) << "each retry starts with nothing loaded";

    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Buttons/Ok"));
    ASSERT_TRUE(StepUntil([] { return !RetryShown(); }));
    ASSERT_TRUE(StepUntil(RetryShown)) << "the storage is still out of reach";

    gametest::UseContentStorage(Settings::BuildContentStorage());
    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Buttons/Ok"));
    ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    EXPECT_EQ(engine::prefs::Shared().GetString("TAVO2_Default_Book"), "marivane_1");
    EXPECT_EQ(App::Book(), "marivane_1");
}

// The default book is settled only once the catalogue is loaded: before that, only the
// base packages count.
TEST_F(LaunchFlowTest, TheBooksPackagesAreNeededOnlyOnceTheCatalogueIsLoaded) {
    StartIn("1_Launch");
    auto* launch = App::Runner<RunnerLaunch>();
    ASSERT_NE(launch, nullptr);
    const auto needed = [&] {
        std::string answers;
        for (const char* name :
             {"", "game/library", "game/popups", "game/banners", "game/marivane_1", "game/marivane_2"})
            answers += launch->IsPackageNeededNow(name) ? '1' : '0';
        return answers;
    };
    EXPECT_EQ(needed(), "011100");
    EXPECT_EQ(engine::prefs::Shared().GetString("TAVO2_Default_Book"), "") << "not asked yet";
    ASSERT_TRUE(App::Library()->Init());
    EXPECT_EQ(needed(), "011110");
}

TEST_F(LaunchFlowTest, TheLaunchScreenShowsTheVersionAndTheBackKeyAsksBeforeQuitting) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    const std::string label = engine.LabelText("Canvas/Version").value_or("");
    EXPECT_TRUE(label.starts_with("v" + std::string(ApplicationVersion) + "a100")) << label;
    EXPECT_TRUE(label.ends_with(engine::device::IsDebugBuild() ? " Alpha_bundles" : " Store_bundles"))
        << label;

    // With a popup up, the back key belongs to it: no exit confirmation on top.
    engine.StepFrame();  // the runner's first frame makes the popup layer
    ASSERT_NE(PopupInfo::ShowLiteral("Note", "held"), nullptr);
    engine.StepSeconds(0.5);
    engine.PressBack();
    engine.StepSeconds(0.5);
    EXPECT_EQ(dynamic_cast<PopupExitGame*>(PopupManager::Instance()->frontPopup.Get()), nullptr);

    ASSERT_TRUE(StepUntil([] { return !PopupManager::Instance()->IsShowingPopups(); }));
    engine.PressBack();
    engine.StepSeconds(0.5);
    EXPECT_NE(dynamic_cast<PopupExitGame*>(PopupManager::Instance()->frontPopup.Get()), nullptr);
}

}  // namespace
