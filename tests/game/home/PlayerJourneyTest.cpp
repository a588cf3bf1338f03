// A new user's way after the first episode, scripted headless through the real screens:
// home, the book's season page, the next episode for a ticket, and back to the page.
#include <gtest/gtest.h>

#include "BookPreviewFixture.h"
#include "game/core/time/NetworkTime.h"
#include "game/home/LibraryFooterUI.h"

namespace {

// The test writes a save that stands at episode 2 with two tickets, relaunches, and plays that
// episode from the season page. It then checks the result three times over: on the rows of the
// reopened page, in the footer, and in the save read back from its file.
class PlayerJourneyTest : public gametest::BookPreviewTest {};

TEST_F(PlayerJourneyTest, TheSeasonPagePlaysTheNextEpisodeForATicketAndReopensOnTheOneAfter) {
    Save().PlayingEpisodeSet("marivane_1", 2);
    Save().SetTickets(2);
    // An origin of now leaves no passed interval to credit, so the later count of 1 is simply the
    // 2 tickets less the one spent.
    Save().SetTicketsOriginTS(NetworkTime::NowTS());
    Save().Save(true);
    LetTheLastSaveUpload();
    Relaunch();
    UseRecordingWeb();
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary"); }));
    engine.StepSeconds(2);

    OpenFromTile("marivane_1");
    ASSERT_TRUE(Preview().Owner().ActiveInHierarchy());
    EXPECT_FALSE(Preview().Opening);
    EXPECT_EQ(Caption(), App::T("continueBook"));
    ASSERT_TRUE(Row(1) && Row(2));
    EXPECT_EQ(StateOf(*Row(1)), RowState::Completed);
    EXPECT_EQ(StateOf(*Row(2)), RowState::PlayableWithTicket);
    Screenshot("preview-season");

    ASSERT_TRUE(engine.Tap("Canvas/Safe/BookPreview/SeasonRoot/BottomUI/Play"));
    ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    EXPECT_EQ(Save().Tickets(), 1);

    ASSERT_TRUE(PlayToTheEnd());
    // The order matters: the preview is asked for only once the library instance exists. Row 3 is
    // waited for because the rows may come after the page.
    ASSERT_TRUE(StepUntil([this] { return RunnerLibrary::GetInstance() && !Preview().Opening && Row(3); }));
    engine.StepSeconds(2);
    EXPECT_TRUE(Preview().Owner().ActiveInHierarchy());
    EXPECT_EQ(Runner().footerUI->currentSelected, "season");
    EXPECT_EQ(StateOf(*Row(1)), RowState::Completed);
    EXPECT_EQ(StateOf(*Row(2)), RowState::Completed);
    EXPECT_EQ(StateOf(*Row(3)), RowState::PlayableWithTicket);
    Screenshot("preview-season-after-episode-2");

    // Reading from the file shows that the progress was stored and not just held in memory.
    Game& file = ReadBack();
    EXPECT_EQ(file.Tickets(), 1);
    EXPECT_EQ(file.TicketEpisodesGet("marivane_1"), 2);
    EXPECT_EQ(file.PlayingEpisodeGet("marivane_1"), 3);
    EXPECT_EQ(file.SeenEpisodesGet("marivane_1"), 4);
}

}  // namespace
