// The narrative reset popup on the home screen: what its options act on, and each
// restart's effects on the save file, the autosaves, the story variables and the play flow.
#include <gtest/gtest.h>

#include <filesystem>

#include "BookPreviewFixture.h"
#include "engine/files/Folders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Shadow.h"
#include "game/core/config/Config.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/ui/PopupQuestion.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/NarrativeVars.h"
#include "game/home/PopupNarrativeReset.h"
#include "kits/Records.h"
#include "support/StoreFixture.h"

namespace {

using gametest::BookPreviewTest;

// Plays each restart of the popup from the option's tap to its effects. A test first puts the save
// file, the catalogue or the autosaves into a known state, then shows the popup with Open and lets
// Choose tap an option and answer the question. The effects are read in three places: the live
// save, the save read again from its file, and the parameters handed to the episode player. The
// fixture also counts how often the popup raises its reset event, and the analytics log tells
// which restart was reported.
class PopupNarrativeResetTest : public BookPreviewTest {
protected:
    void SetUp() override {
        BookPreviewTest::SetUp();
        GoHome();
        resets = PopupNarrativeReset::OnReset.Subscribe([this] { ++raised; });
    }
    // The event is static and its handler captures this fixture, so a handler left subscribed
    // would count into a destroyed object at the next test's reset.
    void TearDown() override { PopupNarrativeReset::OnReset.Unsubscribe(resets); }

    // Writes the local copy and the cloud copy with the same content, since a restart has to
    // remove both. A failed ASSERT leaves only this helper, not the test that called it.
    static void WriteAutosave(int episode) {
        NarrativeCanvas::RuntimeSave save;
        save.bookKey = "marivane_1";
        save.episodeID = episode;
        save.VM.resize(2);
        ASSERT_TRUE(LocalFiles::Write("Autosave_marivane_1.json", save.GetJSON()));
        ASSERT_TRUE(LocalFiles::Write("Autosave_marivane_1_Cloud.json", save.GetJSON()));
    }
    // Looks at the disk itself instead of asking the game. One remaining copy is enough for false,
    // and a file that was never written counts as gone.
    static bool AutosavesGone() {
        const auto data = engine::folders::PersistentData() / "Data";
        return !std::filesystem::exists(data / "Autosave_marivane_1.json") &&
               !std::filesystem::exists(data / "Autosave_marivane_1_Cloud.json");
    }
    PopupNarrativeReset& Open() {
        PopupNarrativeReset* popup = PopupNarrativeReset::Show({});
        // EXPECT, because the ASSERT macros return without a value and this method has to return a
        // popup.
        EXPECT_TRUE(popup);
        engine.StepSeconds(1);
        return *popup;
    }
    // The option's button pressed and the question answered yes.
    void Choose(const char* option) {
        // The popup is found by its type, so a test can call this again on a popup that stayed
        // open.
        PopupNarrativeReset* popup = engine::FindObjectOfType<PopupNarrativeReset>();
        ASSERT_TRUE(popup);
        engine::GameObject* button = popup->Owner().FindChild(std::string("Panel/Options/") + option);
        // The tap goes through the engine by the button's path, so the button's own wiring is
        // exercised too.
        ASSERT_TRUE(button && engine.Tap(button->Path())) << option;
        engine.StepSeconds(1);
        ASSERT_TRUE(Front<PopupQuestion>()) << option;
        // The answer goes straight to the question's handler, without a tap.
        Front<PopupQuestion>()->OnPopupPanelButtonClick("yes", nullptr);
        // Only one frame passes, so the caller sees the restart's direct effects first and steps
        // further when it wants the episode to start.
        engine.StepFrame();
    }
    // The log holds one JSON record per line. Records of another type than "event" are passed
    // over, and the names keep the order of the log.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event") names.push_back(line["name"]);
        return names;
    }
    bool Sent(const std::string& event) {
        // A local copy, because both iterators of the search must come from the same vector.
        const auto names = EventNames();
        return std::find(names.begin(), names.end(), event) != names.end();
    }

    int raised = 0;
    engine::SubscriptionToken resets = 0;
};

// Without an autosave the target is the episode before the playing one: playing 12 gives 11. With
// an autosave of the playing episode, that episode is the target: 12 gives 12. Episode 11 already
// belongs to volume II. The episode option is off while the target is episode 1, and the volume
// option is off throughout volume I. Playing 40 finds no target, shows 0 and turns both off.
TEST_F(PopupNarrativeResetTest, TheOptionsActOnTheLastEpisodeFinishedAndTheOneUnderWay) {
    struct Case {
        int playing;
        int autosave;  // the episode of the autosave; 0 for none
        const char* episodeCaption;
        const char* volumeCaption;
        bool episodeOn;
        bool volumeOn;
    };
    for (const Case& c : {Case{1, 0, " 1", " I", false, false}, Case{2, 0, " 1", " I", false, false},
                          Case{2, 2, " 2", " I", true, false}, Case{12, 0, " 11", " II", true, true},
                          Case{12, 12, " 12", " II", true, true}, Case{40, 0, " 0", " I", false, false}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << ", autosave " << c.autosave);
        Save().PlayingEpisodeSet("marivane_1", c.playing);
        // Each case starts without an autosave, or the one written for the case before would
        // decide the target.
        NarrativeCanvas::RuntimeProgress_Delete(NarrativeCanvas::GetAutoSaveNames("marivane_1"));
        if (c.autosave) WriteAutosave(c.autosave);
        PopupNarrativeReset& popup = Open();
        EXPECT_EQ(popup.m_restartEpisodeLabel->text, App::T("restartEpisode") + c.episodeCaption);
        EXPECT_EQ(popup.m_restartVolumeLabel->text, App::T("restartVolume") + c.volumeCaption);
        EXPECT_EQ(popup.m_restartSeasonLabel->text, App::T("restartBook"));
        EXPECT_EQ(popup.m_restartEpisodePrice->text, "1");
        EXPECT_EQ(popup.m_restartEpisode->interactable, c.episodeOn);
        EXPECT_EQ(popup.m_restartEpisode->GetComponentInChildren<engine::ui::Shadow>(true)->Enabled(),
                  c.episodeOn);
        EXPECT_EQ(popup.m_restartVolume->interactable, c.volumeOn);
        // The season can be restarted in every case, even where the other two options are off.
        EXPECT_TRUE(popup.m_restartSeason->interactable);
        ASSERT_TRUE(popup.bookImage->picture);
        popup.CloseNow();
        engine.StepSeconds(1);
    }
}

// Playing 3 without an autosave makes episode 2 the target. The price of 1 leaves one of the two
// tickets.
TEST_F(PopupNarrativeResetTest, AnEpisodeRestartSpendsItsPriceReplaysTheEpisodeAndItsEndMovesThePlayerOn) {
    Save().PlayingEpisodeSet("marivane_1", 3);
    Save().TicketEpisodesSet("marivane_1", 3);
    Save().SetTickets(2);
    // Puts the starting values into the file, so that the values read back below differ from them
    // only through the restart.
    Save().Save(true);
    Open();
    Screenshot("reset-popup");
    Choose("Episode");
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(AutosavesGone());
    Game& file = ReadBack();
    EXPECT_EQ(file.Tickets(), 1);
    EXPECT_EQ(file.PlayingEpisodeGet("marivane_1"), 2);
    EXPECT_EQ(file.TicketEpisodesGet("marivane_1"), 3) << "unlocked episodes stay unlocked";

    ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 2);
    // The ticket spent is the restart's price alone. Episodes up to 3 are unlocked, so opening
    // episode 2 takes no second one.
    EXPECT_EQ(Save().Tickets(), 1) << "episode 2 was unlocked before";
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(Save().PlayingEpisodeGet("marivane_1"), 3) << "the replayed episode's end moves on";
    EXPECT_TRUE(Sent("restart_episode"));
}

TEST_F(PopupNarrativeResetTest, AVolumeRestartGoesBackToTheVolumesFirstEpisode) {
    // Raises the number of released episodes so that 14 lies within the book.
    Book().episodes = 20;
    Save().PlayingEpisodeSet("marivane_1", 14);
    Save().TicketEpisodesSet("marivane_1", 14);
    Save().SetTickets(2);
    Open();
    Choose("Volume");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Save().Tickets(), 1);
    // The last episode finished is 13. Its volume runs from 11, so the player goes back to 11,
    // neither to 13 nor to 1.
    EXPECT_EQ(Save().PlayingEpisodeGet("marivane_1"), 11);
    engine.StepSeconds(1);
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 11);
    EXPECT_TRUE(Sent("restart_volume"));
}

TEST_F(PopupNarrativeResetTest, ASeasonRestartClearsTheNameTheSkinAndTheStoryThenPlaysEpisodeOne) {
    Save().PlayingEpisodeSet("marivane_1", 3);
    Save().TicketEpisodesSet("marivane_1", 3);
    Save().SetCloset(ClosetSection::skin, "2");
    App::GetNarrativeVars()->SetEpisodeVar(1, 2, "$met_leo", true);
    // Stored before the restart, so that the check at the end can tell a cleared file from one
    // that never had the variable.
    App::GetNarrativeVars()->Save();
    WriteAutosave(3);
    // With no ticket at all, a season restart that had a price would have to open the store.
    Save().SetTickets(0);
    Open();
    Choose("Season");
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(AutosavesGone());
    EXPECT_FALSE(gametest::StoreShowing()) << "free";
    Game& file = ReadBack();
    EXPECT_EQ(file.PlayingEpisodeGet("marivane_1"), 1);
    EXPECT_EQ(file.PlayerNameGet("marivane_1"), "");
    EXPECT_FALSE(file.HasCloset());
    // The season restart keeps the unlocked episodes, as the episode restart does.
    EXPECT_EQ(file.TicketEpisodesGet("marivane_1"), 3);
    // A new component on an object of its own reads what was stored. The game's live variables
    // could be empty while the file still held the old story.
    auto* stored = engine::GameObject::Create("StoredVars")->AddComponent<NarrativeVars>();
    EXPECT_FALSE(stored->GetSeasonVar(1));
    engine.StepSeconds(1);
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 1);
    EXPECT_TRUE(Sent("restart_season"));
}

TEST_F(PopupNarrativeResetTest, WithoutTicketsTheStoreOpensAndTheRestartWaitsForItsClosing) {
    Save().PlayingEpisodeSet("marivane_1", 3);
    Save().TicketEpisodesSet("marivane_1", 3);
    Save().SetTickets(0);
    Open();
    Choose("Episode");
    ASSERT_TRUE(gametest::StoreShowing());
    gametest::CloseStore(engine);
    // A whole second, to give a restart that should not happen the time to show itself.
    engine.StepSeconds(1);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Save().PlayingEpisodeGet("marivane_1"), 3);
    EXPECT_TRUE(Front<PopupNarrativeReset>()) << "the popup stays open";

    Choose("Episode");
    ASSERT_TRUE(gametest::StoreShowing());
    // Stands for a purchase: the ticket arrives while the store is still open, and its closing
    // then carries the restart on without a second question.
    Save().TicketsAdd(1, "IAP_test");
    gametest::CloseStore(engine);
    engine.StepFrame();
    EXPECT_EQ(raised, 1);
    // The ticket just added pays the price: 0 + 1 - 1 = 0.
    EXPECT_EQ(Save().Tickets(), 0);
    EXPECT_EQ(Save().PlayingEpisodeGet("marivane_1"), 2);
}

TEST_F(PopupNarrativeResetTest, APriceBelowZeroCountsAsFreeAndGrantsNothing) {
    Config::UpdateConfigRemote(R"({"Misc": {"restartEpisodeCost": -3}})");
    Save().PlayingEpisodeSet("marivane_1", 3);
    Save().TicketEpisodesSet("marivane_1", 3);
    Save().SetTickets(1);
    PopupNarrativeReset& popup = Open();
    EXPECT_EQ(popup.m_restartEpisodePrice->text, "0");
    Choose("Episode");
    EXPECT_EQ(raised, 1);
    // Taking the price as it stands would give 1 - (-3) = 4 tickets.
    EXPECT_EQ(Save().Tickets(), 1);
    // The configuration is shared by the whole process, so the negative price must not reach the
    // next test.
    Config::CleanInstance();
}

}  // namespace
