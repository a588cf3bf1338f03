// The book preview through the real home screen: its status and play button, the pages
// the footer turns, and the guards of opening and closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "BookPreviewFixture.h"
#include "engine/resources/Resources.h"
#include "game/avatars/ClosetManager.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/ui/PopupInfo.h"
#include "game/home/LibraryFooterUI.h"
#include "game/home/PopupNarrativeReset.h"
#include "game/rewards/store/ShopItemUI.h"

namespace {

using gametest::BookPreviewTest;

// Drives one live preview from outside and reads back its flags, its pages and the save. Every
// test goes home first, then opens the book either by its tile, which waits until Opening clears,
// or by calling Open directly, which leaves the opening running so that its guards can be probed.
// The book's key is held in three places, the preview's static book, App::Book and the save's last
// book, and the tests compare them to show what an accepted or refused call changed. Catalogue
// edits come after going home and before the opening that has to see them.
class BookPreviewCanvasUITest : public BookPreviewTest {};

TEST_F(BookPreviewCanvasUITest, TheStatusFollowsTheEpisodeReachedAndTheRelease) {
    // One row is one state of the player and the release. playing counts from 1 and names the next
    // episode, so 21 means that all 20 are done.
    struct Case {
        int playing;
        bool look;
        int released;
        const char* caption;  // "" keeps the template's
        bool newContent;
        bool reset;
        int plays;        // the episode the play button opens; 0 for none
        bool resetPopup;  // the play button opens the reset popup
    };
    // At 21 the release decides: with 4 of 20 out the new content mark shows and the play button
    // does nothing, with all 20 out it asks for a reset instead. The reset button shows from
    // episode 2 on.
    for (const Case& c : {Case{1, false, 4, "playBook", false, false, 1, false},
                          Case{1, true, 4, "continueBook", false, false, 1, false},
                          Case{2, true, 4, "continueBook", false, true, 2, false},
                          Case{7, true, 8, "continueBook", false, true, 7, false},
                          Case{21, true, 4, "", true, true, 0, false},
                          Case{21, true, 20, "resetBook", false, true, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << ", released " << c.released);
        Save().PlayingEpisodeSet("marivane_1", c.playing);
        // look picks between two player configs, and at episode 1 that is all that separates
        // playBook from continueBook.
        Save().SetPlayerConfig(c.look ? "{}" : "");
        Save().SetTickets(5);
        GoHome();
        // This changes the loaded catalogue entry, not the save, so it has to come before the tile
        // is tapped and the preview reads the count.
        Book().episodes = c.released;
        OpenFromTile();
        EXPECT_EQ(Preview().playText->text, *c.caption ? App::T(c.caption) : "<b>Play</b>");
        EXPECT_EQ(Preview().newContent->ActiveSelf(), c.newContent);
        EXPECT_EQ(Preview().resetButton->Owner().ActiveSelf(), c.reset);
        EXPECT_EQ(Preview().playButton->Owner().ActiveSelf(), c.playing <= 20) << "hidden once finished";

        // The fourth case plays episode 7 and the two finished cases after it expect 0, so each
        // case starts from a cleaned narrative and the number read below belongs to this press.
        NarrativeCanvas::CleanInstance();
        // Called directly rather than tapped, because at 21 the button is hidden and its handler
        // must still give the right answer.
        Preview().PlayButton();
        engine.StepFrame();
        EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, c.plays);
        EXPECT_EQ(Front<PopupNarrativeReset>() != nullptr, c.resetPopup);
        // An episode that starts must reach its scene before the next case goes home, or two scene
        // changes would overlap.
        if (c.plays) ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    }
}

TEST_F(BookPreviewCanvasUITest, OpeningAndClosingRefuseASecondOpenAndHomeWaitsForTheOpening) {
    GoHome();
    // No frame is stepped after this call, so Opening has to be set within Open itself.
    Preview().Open("marivane_1");
    ASSERT_TRUE(Preview().Opening);
    // The second key is a real book, so the refusal comes from the opening under way and not from
    // a failed lookup.
    Preview().Open("marivane_2");
    EXPECT_EQ(BookPreviewCanvasUI::book, "marivane_1");
    Preview().OnClickFooter("home");
    EXPECT_FALSE(Preview().Closing) << "home waits while the preview opens";
    EXPECT_TRUE(Runner().IsBlockedBack());

    engine.StepSeconds(2);
    EXPECT_FALSE(Preview().Opening);
    EXPECT_FALSE(Runner().IsBlockedBack());
    // Find by path passes over hidden objects, so a null here means hidden, not destroyed; the
    // same path is found again after the close.
    EXPECT_FALSE(engine::GameObject::Find("Canvas/Safe/Scroll")) << "the shelves are hidden";

    Preview().OnClickFooter("home");
    EXPECT_TRUE(Preview().Closing);
    // The close is still running, and it refuses a new book just as the opening did.
    Preview().Open("marivane_2");
    EXPECT_EQ(BookPreviewCanvasUI::book, "marivane_1");
    engine.StepSeconds(0.5);
    EXPECT_FALSE(Preview().Closing);
    EXPECT_FALSE(Preview().Owner().ActiveSelf());
    EXPECT_TRUE(engine::GameObject::Find("Canvas/Safe/Scroll"));
    EXPECT_TRUE(Runner().floatingButtons->ActiveSelf());
}

TEST_F(BookPreviewCanvasUITest, AKeyTheCatalogueLacksChangesNothing) {
    GoHome();
    // Open and PrepareOpen are tried apart, as each must refuse an unknown key on its own before
    // it writes the book to the app or the save.
    Preview().Open("marivane_9");
    EXPECT_FALSE(Preview().Opening);
    EXPECT_EQ(App::Book(), "marivane_1");
    EXPECT_EQ(Save().BookLast(), "marivane_1");
    Preview().PrepareOpen("season_x");
    EXPECT_EQ(App::Book(), "marivane_1");
}

TEST_F(BookPreviewCanvasUITest, TheFooterTurnsThePagesAndACloseOnTheCastPageGoesBackToTheSeason) {
    GoHome();
    OpenFromTile();
    // Looks at the whole hierarchy, since a page can be active itself under a parent that is off.
    // A page not made yet counts as not shown.
    auto shown = [](const engine::Ref<engine::GameObject>& page) {
        return page && page->ActiveInHierarchy();
    };

    ASSERT_TRUE(engine.Tap("Canvas/Safe/Footer/Tabs/inbox"));
    engine.StepSeconds(0.5);
    EXPECT_TRUE(shown(Preview().questsPage));
    EXPECT_FALSE(shown(Preview().seasonRoot));
    // Being active is not enough: x at 0 shows that the page has come to rest in its place.
    EXPECT_EQ(Preview().iboxPageRoot->Rect().anchoredPosition.x, 0);
    Screenshot("preview-inbox-page");

    ASSERT_TRUE(engine.Tap("Canvas/Safe/Footer/Tabs/store"));
    engine.StepSeconds(0.5);
    EXPECT_TRUE(Preview().IsStorePageOpen());
    EXPECT_FALSE(shown(Preview().questsPage));
    // The preview and the home screen each answer whether the store is open, and the two must
    // agree.
    EXPECT_TRUE(Runner().IsStorePageOpen());
    EXPECT_FALSE(engine::FindObjectsOfType<ShopItemUI>().empty()) << "the page made hidden fills when shown";
    Screenshot("preview-store-page");

    ASSERT_TRUE(engine.Tap("Canvas/Safe/Footer/Tabs/season"));
    engine.StepSeconds(2);
    EXPECT_TRUE(shown(Preview().seasonRoot));
    EXPECT_FALSE(Preview().IsStorePageOpen());

    ASSERT_TRUE(engine.Tap("Canvas/Safe/Footer/Tabs/openCharacters"));
    engine.StepSeconds(0.5);
    EXPECT_TRUE(Preview().IsCharacterPageOpen());
    EXPECT_FALSE(Preview().bottomUI->ActiveSelf()) << "no play button on the cast page";
    // From the cast page a close is only a step back, so Closing the preview itself would take a
    // second call.
    Preview().Close();
    engine.StepSeconds(2);
    EXPECT_FALSE(Preview().IsCharacterPageOpen());
    EXPECT_TRUE(Preview().Owner().ActiveInHierarchy()) << "back on the season page, still open";
    EXPECT_TRUE(Preview().bottomUI->ActiveSelf());

    ASSERT_TRUE(engine.Tap("Canvas/Safe/Footer/Tabs/resetBook"));
    engine.StepSeconds(1);
    EXPECT_TRUE(Front<PopupNarrativeReset>());
}

TEST_F(BookPreviewCanvasUITest, TheWardrobeAskedForAnotherBookOnlyPreparesItAndItsReturnReopensTheBook) {
    GoHome();
    OpenFromTile("marivane_1");
    // Only the app's book changes here while the preview still holds marivane_1. That mismatch
    // makes the first OnOpenCloset stop after preparing; once both agree, the second one opens the
    // wardrobe.
    App::SetBook("marivane_2");
    Preview().OnOpenCloset();
    EXPECT_EQ(BookPreviewCanvasUI::book, "marivane_2");
    EXPECT_EQ(Save().BookLast(), "marivane_2");

    Preview().OnOpenCloset();  // the built-in wardrobe
    engine.StepSeconds(1);
    ASSERT_TRUE(ClosetManager::IsOpen());
    EXPECT_FALSE(TransitionFX::Find());
    EXPECT_FALSE(Preview().Owner().ActiveInHierarchy());

    ClosetManager::myInstance->ButtonReturn();
    engine.StepSeconds(2);
    EXPECT_FALSE(ClosetManager::IsOpen());
    EXPECT_FALSE(engine::FindObjectOfType<ClosetManager>()) << "the wardrobe's object is destroyed";
    EXPECT_TRUE(Preview().Owner().ActiveInHierarchy());
    EXPECT_EQ(BookPreviewCanvasUI::book, "marivane_2");
}

// A copy of the built-in resources without the book's data file, as before its content came.
void HideDataFileOf(const std::filesystem::path& folder, const std::string& book) {
    namespace fs = std::filesystem;
    // The copy keeps the real resources untouched. Without an overwrite option it fails on files
    // that already exist, so the target folder must be new for each test.
    fs::copy(engine::Resources::Root(), folder, fs::copy_options::recursive);
    fs::remove(folder / "Books" / "BooksData" / book / (book + ".json"));
    engine::Resources::SetRoot(folder);
    // Comes after the new root is set, so that what the library cached from the old folder does
    // not hide the missing file.
    App::Library()->ResetBooksCache();
}

TEST_F(BookPreviewCanvasUITest, ABookWithoutItsDataFileDownloadsFirstOrTellsThePlayerWhenItCannot) {
    GoHome();
    HideDataFileOf(engine.Folder() / "resources-before-download", "marivane_2");
    Preview().Open("marivane_2");
    EXPECT_TRUE(Preview().Opening);
    EXPECT_TRUE(App::IsLoading());
    ASSERT_TRUE(Runner().pendingBookDownload);
    // The pending download carries an event name and the book's key, which together say what was
    // to be opened.
    EXPECT_EQ(Runner().pendingBookDownload->eventName, "openPreview");
    EXPECT_EQ(Runner().pendingBookDownload->eventData, "marivane_2");
}

TEST_F(BookPreviewCanvasUITest, ABookThatCannotDownloadTellsThePlayerAndTheScreenAnswersAgain) {
    GoHome();
    HideDataFileOf(engine.Folder() / "resources-before-download", "marivane_2");
    // With no manager there is nothing to download with. The frame after it lets the destruction
    // take effect before Open runs.
    engine::Destroy(&DownloadManager::Instance->Owner());
    engine.StepFrame();
    Preview().Open("marivane_2");
    EXPECT_FALSE(Preview().Opening) << "the preview and the footer answer again";
    engine.StepSeconds(0.5);
    EXPECT_FALSE(App::IsLoading());
    auto* message = Front<PopupInfo>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title->text, App::T("networkError"));
    // Book one still has its data file, so this opening succeeds only if the failed one left no
    // guard behind.
    Preview().Open("marivane_1");
    EXPECT_TRUE(Preview().Opening);
}

}  // namespace
