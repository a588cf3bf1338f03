// The season page's episode list through the real screen: row states and ticket marks,
// volume titles, the volume selector and scroll, the cover, the row cache and the seen
// episodes. The sample book has two volumes of 10 episodes.
#include <gtest/gtest.h>

#include <map>

#include "BookPreviewFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/avatars/ClosetManager.h"
#include "game/core/content/ResourcesEx.h"
#include "game/home/PopupNarrativeReset.h"

namespace {

using gametest::BookPreviewTest;

// Opens the preview on saves and releases of different lengths and checks the list it builds, both
// as a string of row states and as scroll offsets in the layout's own units. The list is built
// over several frames, so most tests wait for it through OpenFromTile, and one breaks in while
// IsCaching is still set. Scroll, selector and cover follow each other in both directions: the
// selector moves the list, and the list's position decides the selector's volume and the cover.
// Rows outlive a close of the same book, so their identity is checked as well as their look.
class EpisodeListTest : public BookPreviewTest {
protected:
    // The state of each row, 1 to 20, as a line of letters: C completed, T playable with
    // the ticket mark, P playable, L locked, S coming soon.
    std::string States() {
        std::string line;
        for (int n = 1; n <= 20; ++n) {
            EpisodePreview* row = Row(n);
            // Stops at the first missing row, so the length of the line tells where the list
            // ended.
            if (!row) return line + "?";
            static const std::map<RowState, char> letters{{RowState::Completed, 'C'},
                                                          {RowState::PlayableWithTicket, 'T'},
                                                          {RowState::Playable, 'P'},
                                                          {RowState::Locked, 'L'},
                                                          {RowState::ComingSoon, 'S'}};
            line += letters.at(StateOf(*row));
        }
        return line;
    }
    float Offset() { return Preview().contentRect->Rect().anchoredPosition.y; }
    // A row is 210 high and a volume title 110; each step adds the gap that the layout puts
    // between items.
    float RowStep() { return 210 + Preview().layoutSpacing; }
    float TitleStep() { return 110 + Preview().layoutSpacing; }
};

TEST_F(EpisodeListTest, RowsAreCompletedPlayableLockedOrComingSoonWithTheTicketMarkWhileItCosts) {
    struct Case {
        int playing;
        bool look;
        int released;
        int unlocked;
        const char* states;
    };
    // Playing 5 with 8 released gives four completed rows, then row 5, then 6 to 8 locked and the
    // rest coming soon. Row 5 carries the ticket mark while only 4 are unlocked and loses it at 5.
    // The first two cases show that the look does not touch the rows.
    for (const Case& c :
         {Case{1, false, 4, 1, "PLLLSSSSSSSSSSSSSSSS"}, Case{1, true, 4, 1, "PLLLSSSSSSSSSSSSSSSS"},
          Case{5, true, 8, 4, "CCCCTLLLSSSSSSSSSSSS"}, Case{5, true, 8, 5, "CCCCPLLLSSSSSSSSSSSS"},
          Case{21, true, 20, 20, "CCCCCCCCCCCCCCCCCCCC"}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << ", released " << c.released);
        Save().PlayingEpisodeSet("marivane_1", c.playing);
        Save().SetPlayerConfig(c.look ? "{}" : "");
        Save().TicketEpisodesSet("marivane_1", c.unlocked);
        GoHome();
        Book().episodes = c.released;
        OpenFromTile();
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(engine.LabelText("Canvas/Safe/BookPreview/SeasonRoot/Header/Subtitle"),
                  "Released -  " + std::to_string(c.released) + " of 20 episodes");
    }
}

TEST_F(EpisodeListTest, AComingSoonRowShowsTheUnreleasedCoverAndTextAndALockedOneTheLockedText) {
    // With 4 episodes released and 2 being played, row 3 is out but not reached, and row 5 is not
    // out yet.
    Save().PlayingEpisodeSet("marivane_1", 2);
    GoHome();
    OpenFromTile();
    const EpisodePreview& locked = *Row(3);
    const EpisodePreview& soon = *Row(5);
    EXPECT_EQ(locked.resume->text, App::T("episodeLockedInfo"));
    EXPECT_TRUE(locked.titleLocked->ActiveSelf());
    EXPECT_FALSE(locked.button->interactable);
    EXPECT_EQ(soon.resume->text, App::T("episodeUnreleasedInfo"));
    EXPECT_TRUE(soon.titleUnreleased->ActiveSelf());
    EXPECT_FALSE(soon.title->Owner().ActiveSelf());
    // Episode -1 asks the library for the cover shared by unreleased episodes.
    const auto unreleased = ResourcesEx::ToPicture(App::Library()->GetEpisodeCover("marivane_1", -1));
    ASSERT_TRUE(unreleased);
    // Equal handles mean the very same loaded picture, not just a similar one.
    EXPECT_EQ(soon.cover->picture->handle, unreleased->handle);
    EXPECT_EQ(Row(2)->title->text, "First Night");
    EXPECT_TRUE(engine::GameObject::Find(std::string(kList) + "/-- VOLUME I --"));
    EXPECT_TRUE(engine::GameObject::Find(std::string(kList) + "/-- VOLUME II --"));
    EXPECT_EQ(engine.LabelText(std::string(kList) + "/-- VOLUME II --/Name"), "Recoupling");
}

TEST_F(EpisodeListTest, TheSelectorStartsOnTheVolumeReachedAndMovesTheListToItsRow) {
    Save().PlayingEpisodeSet("marivane_1", 12);
    GoHome();
    // All 20 must be out, or episode 12 would be a coming soon row.
    Book().episodes = 20;
    OpenFromTile();
    EXPECT_EQ(Preview().volumesDropdown->Value(), 1);
    // The first volume takes its title and ten rows, and one more row step leads from the second
    // volume's start to episode 12, then 10 more: one title and eleven rows in all.
    EXPECT_FLOAT_EQ(Offset(), TitleStep() + RowStep() * 11 + 10) << "row 12 of the second volume";

    Preview().volumesDropdown->SetValue(0);
    engine.StepSeconds(1);
    EXPECT_FLOAT_EQ(Offset(), 10) << "the first row: 12 lies beyond the volume's first three";
    EXPECT_EQ(Preview().volumesDropdown->Value(), 0);

    // The selector is not touched here, so its new value can only come from the list's position.
    Preview().MoveToVolume(1, 0);
    engine.StepSeconds(1);
    EXPECT_EQ(Preview().volumesDropdown->Value(), 1) << "the scroll moves the selector";
    EXPECT_EQ(Preview().coverID, 1);
    const auto second = ResourcesEx::ToPicture(App::Library()->GetVolumeCover("marivane_1", 1));
    ASSERT_TRUE(second);
    EXPECT_EQ(Preview().cover->picture->handle, second->handle);
    // A full alpha shows that the change of cover has run to its end.
    EXPECT_FLOAT_EQ(Preview().cover->color.a, 1);
    Screenshot("preview-second-volume");
}

TEST_F(EpisodeListTest, ANewPlayerStartsOneRowAboveTheTopAndVolumesBeyondThePlayersShowTheBareCover) {
    GoHome();
    OpenFromTile();
    Preview().MoveToVolume(0, 0);
    EXPECT_FLOAT_EQ(Offset(), -RowStep() + 10) << "the scroll springs back from there";
    // The answer is the volume itself while the player has reached it and -1 beyond. At episode 1
    // that is 0 for the first volume and -1 for the second.
    EXPECT_EQ(Preview().GetMaxVolumeAvailable(0), 0);
    EXPECT_EQ(Preview().GetMaxVolumeAvailable(1), -1);

    const std::vector<float> ends = Preview().volumePositions;
    ASSERT_EQ(ends.size(), 2u);
    // Each entry is where a volume ends, counted from the top of the list.
    EXPECT_FLOAT_EQ(ends[0], TitleStep() + RowStep() * 10);
    struct Case {
        float offset;
        int volume;
    };
    // An offset exactly at the end still belongs to the volume above, one unit more to the next,
    // and anything past the last end stays with the last volume.
    for (const Case& c : {Case{0, 0}, Case{ends[0], 0}, Case{ends[0] + 1, 1}, Case{ends[1] + 500, 1}}) {
        Preview().contentRect->Rect().anchoredPosition.y = c.offset;
        EXPECT_EQ(Preview().GetVolumeByPosition(), c.volume) << c.offset;
    }
    Preview().volumePositions.clear();
    EXPECT_EQ(Preview().GetVolumeByPosition(), -1) << "a book without volumes";
}

TEST_F(EpisodeListTest, TheSameBookKeepsItsRowsAResetRebuildsThemAndTheSeenCountComesWithACompletedBuild) {
    Save().PlayingEpisodeSet("marivane_1", 2);
    // Launching may have counted episodes already, so the count is put back to 0 to make the later
    // write visible.
    Save().SeenEpisodesSet("marivane_1", 0);
    GoHome();
    Preview().Open("marivane_1");
    // Opened without waiting for the list, 14 frames land inside the build; the check below
    // confirms it, so a change of the build's pace shows here first.
    engine.StepFrames(14);
    EXPECT_TRUE(Preview().IsCaching);
    Preview().OnOpenCloset();  // the wardrobe opened mid-build drops the build
    EXPECT_FALSE(Preview().IsCaching);
    engine.StepSeconds(1);
    EXPECT_EQ(Save().SeenEpisodesGet("marivane_1"), 0) << "written only by a build that completes";

    ASSERT_TRUE(ClosetManager::IsOpen());
    ClosetManager::myInstance->ButtonReturn();  // back on the book's page, built afresh
    engine.StepSeconds(2);
    // The finished build writes the number of episodes released, 4 in the sample book, not the 20
    // rows.
    EXPECT_EQ(Save().SeenEpisodesGet("marivane_1"), 4);
    // Held as a Ref because it serves twice: compared to prove that the row was kept, then read as
    // false once it is destroyed.
    const engine::Ref<EpisodePreview> first(Row(1));
    ASSERT_TRUE(first);

    Preview().Close();
    engine.StepSeconds(1);
    OpenFromTile();
    EXPECT_EQ(Row(1), first.Get()) << "the same book keeps its rows";

    // Raised directly to test what the list does on a reset, without going through the popup.
    PopupNarrativeReset::OnReset.Raise();
    engine.StepFrame();
    EXPECT_FALSE(first) << "a reset drops them";
    Preview().Close();
    engine.StepSeconds(1);
    OpenFromTile();
    EXPECT_TRUE(Row(1));

    Preview().Close();
    engine.StepSeconds(1);
    OpenFromTile("marivane_2");
    ASSERT_TRUE(Row(1));
    // The first field of an episode's entry is its title, so this proves that the row was filled
    // from the second book.
    EXPECT_EQ(Row(1)->title->text, App::Library()->GetBook("marivane_2")->volumes[0].episodes[0][0]);
    // The first book had 20 rows, so a twentieth row here would be one left over.
    EXPECT_FALSE(Row(20)) << "another book rebuilds the list";
}

}  // namespace
