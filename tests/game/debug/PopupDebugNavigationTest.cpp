// The debug menu's choice of book and episode, and the test run it starts: the content
// check first, then the episode's identity in QA mode and its scene behind the curtain.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugTest.h"
#include "engine/prefs/Preferences.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/episode/NarrativeCanvas.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// A book key and the whole episode list expected for it, in order; an extra, absent or misplaced
// entry fails the match.
struct BookCase {
    const char* book;
    std::vector<std::string> entries;
};

class PopupDebugNavigationTest : public DebugTest {
protected:
    // Runs the content check of the chosen episode to its end (it fails: nothing answers).
    void PlayChosen() {
        Press("Play/TestEpisode");
        // The wait is capped at 120 frames, so a check that never ends fails the assertion below
        // instead of hanging the test run.
        for (int frame = 0; frame < 120 && DownloadManager::Instance->isProcessing; ++frame)
            engine.StepFrame();
        ASSERT_FALSE(DownloadManager::Instance->isProcessing);
    }
};

TEST_F(PopupDebugNavigationTest, ABookListsItsReleasedEpisodesThenTestWithTheFirstChosen) {
    const BookCase cases[] = {
        {"marivane_1", {"Episode 01", "Episode 02", "Episode 03", "Episode 04", "TEST"}},
        {"marivane_2", {"Episode 01", "Episode 02", "TEST"}},
    };
    PopupDebugNavigation* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Both books go through the same open menu, so the second pass also shows that a new book
    // replaces the old entries. Appending to them would leave eight entries where three are
    // expected.
    for (const BookCase& c : cases) {
        Choose("Play/BookDrop", c.book);
        EXPECT_THAT(menu->EpisodeDrop->options, ElementsAreArray(c.entries)) << c.book;
        EXPECT_EQ(menu->EpisodeDrop->Value(), 0) << c.book;
        EXPECT_EQ(App::Book(), c.book) << "the chosen book is the hub's current book";
    }
}

TEST_F(PopupDebugNavigationTest, ABookTheCatalogueLacksListsOnlyTest) {
    PopupDebugNavigation* menu = OpenMenu();
    menu->BookDrop->options.push_back("Marivane_9");
    // The two books of the catalogue hold indexes 0 and 1, so the entry just appended is 2.
    // SetValue, unlike SetValueWithoutNotify, tells the menu of the change, and that is what
    // refills the episode list.
    menu->BookDrop->SetValue(2);
    EXPECT_THAT(menu->EpisodeDrop->options, ElementsAre("TEST"));
    EXPECT_EQ(App::Book(), "marivane_9") << "lower-cased";
}

TEST_F(PopupDebugNavigationTest, TheHubsBookIsPreselectedAndTheLastChoiceSurvivesReopening) {
    // The book has to be set before the menu opens, because the preselection is made on opening.
    App::SetBook("MARIVANE_2");
    PopupDebugNavigation* menu = OpenMenu();
    EXPECT_EQ(menu->BookDrop->Value(), 1) << "the hub's book, ignoring case";
    EXPECT_EQ(menu->EpisodeDrop->Value(), 0) << "nothing chosen yet in this run: the first episode";

    Choose("Play/EpisodeDrop", "Episode 02");
    // Choosing an episode stores the book key as well, although the book dropdown was not touched.
    // Both keys are the entries in lower case.
    EXPECT_EQ(PopupDebugNavigation::s_bookKey, "marivane_2");
    EXPECT_EQ(PopupDebugNavigation::s_episodeKey, "episode 02");
    Press("Close");
    EXPECT_EQ(FrontMenu(), nullptr);
    EXPECT_EQ(hidden, 1) << "the close button runs onHide";

    // This is a newly opened menu, so the choice can only come from the static keys. The episode
    // is compared by its text, which shows that the lower-case key found its entry again.
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->BookDrop->Value(), 1);
    // A value of -1 would turn into a huge index here, and at() then throws instead of reading
    // outside the list.
    EXPECT_EQ(menu->EpisodeDrop->options.at(static_cast<std::size_t>(menu->EpisodeDrop->Value())),
              "Episode 02");
}

TEST_F(PopupDebugNavigationTest, TheImporterChoiceIsKeptInThePreferenceTable) {
    engine::prefs::Shared().SetInt(PopupDebugNavigation::ImporterPreference, 1);
    PopupDebugNavigation* menu = OpenMenu();
    EXPECT_EQ(menu->_importer->Value(), 1);
    Choose("Importer/ImporterDrop", "Bundled");
    // The fallback of -1 tells an absent preference from a stored 0, the index of "Bundled".
    EXPECT_EQ(engine::prefs::Shared().GetInt(PopupDebugNavigation::ImporterPreference, -1), 0);
}

TEST_F(PopupDebugNavigationTest, TestStartsEpisodeZeroOfTheChosenBookInQAModeAfterTheContentCheck) {
    OpenMenu();
    Choose("Play/BookDrop", "marivane_2");
    Choose("Play/EpisodeDrop", "TEST");
    PlayChosen();

    const auto& params = NarrativeCanvas::sharedParams;
    EXPECT_EQ(params.bookID, 2);
    EXPECT_EQ(params.bookKey, "marivane_2");
    // TEST stands at index 2 in this book's list but starts episode 0, so the number does not come
    // from the position in the dropdown.
    EXPECT_EQ(params.episodeID, 0);
    EXPECT_TRUE(params.qaMode);
    EXPECT_EQ(App::Library()->GetBook("marivane_2")->currentEpisode, 0);
    ScreenLoader* curtain = ScreenLoader::IsOpen();
    ASSERT_NE(curtain, nullptr) << "a failed download starts the episode too";
    EXPECT_EQ(curtain->sceneName, "MV_Narrative");
    EXPECT_TRUE(curtain->manualFadeOut);
    engine.StepSeconds(1);
    EXPECT_EQ(FrontMenu(), nullptr);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopupDebugNavigationTest, AnEpisodeEntryStartsThatEpisode) {
    OpenMenu();
    // No book is chosen here, so the preselected first one counts. The entry has index 2 and must
    // start episode 3, the number in its text.
    Choose("Play/EpisodeDrop", "Episode 03");
    PlayChosen();
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookID, 1);
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 3);
    EXPECT_TRUE(NarrativeCanvas::sharedParams.qaMode);
    EXPECT_EQ(App::Library()->GetBook("marivane_1")->currentEpisode, 3);
}

TEST_F(PopupDebugNavigationTest, AnEntryOrBookThatDoesNotParseStartsNothingAndTheMenuStays) {
    struct Case {
        const char* book;
        const char* episode;
    };
    const Case cases[] = {
        {"marivane_1", "Episode x1"},    // no number after "episode "
        {"marivane_1", "Episode"},       // nothing after it
        {"marivane_9", "TEST"},          // not in the catalogue
        {"marivane_one", "Episode 01"},  // no book id
    };
    PopupDebugNavigation* menu = OpenMenu();
    for (const Case& c : cases) {
        menu->BookDrop->options = {c.book};
        // The impossible entries are planted without notifying the menu, since a notification
        // would refill the episode list and replace them.
        menu->BookDrop->SetValueWithoutNotify(0);
        menu->EpisodeDrop->options = {c.episode};
        menu->EpisodeDrop->SetValueWithoutNotify(0);
        // Reporting a finished download without an error leaves the entry and the book as the only
        // reasons not to start.
        menu->OnFinishDownload(DownloadManager::Error::None);
        // A second of game time gives a delayed start the chance to show itself before the curtain
        // is looked for.
        engine.StepSeconds(1);
        EXPECT_EQ(ScreenLoader::IsOpen(), nullptr) << c.book << " / " << c.episode;
        EXPECT_EQ(NarrativeCanvas::sharedParams.bookID, 0) << c.book << " / " << c.episode;
        EXPECT_EQ(FrontMenu(), menu) << c.book << " / " << c.episode;
    }
    EXPECT_EQ(hidden, 0);
}

TEST_F(PopupDebugNavigationTest, TheCheckNeedsTheBasePackagesAndTheCurrentBooksOnly) {
    PopupDebugNavigation* menu = OpenMenu();
    Choose("Play/BookDrop", "marivane_2");
    EXPECT_TRUE(menu->IsPackageNeededNow("game/library"));
    EXPECT_TRUE(menu->IsPackageNeededNow("game/popups"));
    EXPECT_TRUE(menu->IsPackageNeededNow("Game/Marivane_2/episodes"));
    EXPECT_FALSE(menu->IsPackageNeededNow("game/marivane_1"));
    // The chosen book's name is not enough: the package must also lie under "game/". The check
    // above shows that upper and lower case do not matter.
    EXPECT_FALSE(menu->IsPackageNeededNow("other/marivane_2"));
}

TEST_F(PopupDebugNavigationTest, WithoutTheDownloadServiceAMessageLeadsBackToOneNewMenu) {
    // The service is removed and a frame passes before the menu opens, so the button press already
    // meets a game without it.
    engine::Destroy(&DownloadManager::Instance->Owner());
    engine.StepFrame();
    OpenMenu();
    Press("Play/TestEpisode");
    ASSERT_EQ(FrontPopupName(), "PopupInfo");
    EXPECT_EQ(engine.LabelText("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Title"), "DEBUG");
    EXPECT_EQ(engine.LabelText("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Body"),
              "Unable to find DownloadManager...");
    DismissMessage();
    EXPECT_NE(FrontMenu(), nullptr);
    EXPECT_EQ(PopupManager::Instance()->activePopups.size(), 1u) << "the first menu closed";
    EXPECT_EQ(ScreenLoader::IsOpen(), nullptr);
}

}  // namespace
