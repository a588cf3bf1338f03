// The cloud-conflict popup: the two cards as the summaries fill them, the reading line's
// wording, and a picture of it over the home screen.
#include "GameTest.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/PopupCloud.h"
#include "support/Screenshot.h"

namespace {

using Json = PopupCloud::Json;

class PopupCloudTest : public GameTest {
protected:
    // The first time belongs to the local card and the second, one day (86,400 s) later, to the
    // cloud card. The second of stepping lets the popup build and fill its labels before a test
    // reads them. The result can be null, so callers check it first.
    PopupCloud* Show(const Json& progress) {
        PopupCloud* popup = PopupCloud::Show(1'700'000'000, 1'700'086'400, {}, {}, progress);
        engine.StepSeconds(1);
        return popup;
    }
    // A missing label gives "?", which keeps it apart from a label that is there but blank.
    static std::string Text(const engine::Ref<engine::ui::Label>& label) { return label ? label->text : "?"; }
};

TEST_F(PopupCloudTest, TheReadingLineNamesTheBookAndCountsTheEpisodes) {
    EXPECT_EQ(PopupCloud::BookFriendlyName("marivane_1"), "Marivane Season 1");
    // An id without a friendly name comes back unchanged.
    EXPECT_EQ(PopupCloud::BookFriendlyName("marivane_2"), "marivane_2");
    EXPECT_EQ(PopupCloud::GetPlayingString("Marivane Season 1", 4),
              "<color=yellow>Playing</color><br><b>Marivane Season 1</b><br><b>4</b> episodes played");
    // 0 and 1 both take the singular "episode"; the 4 above takes the plural.
    for (int episodes : {0, 1})
        EXPECT_EQ(PopupCloud::GetPlayingString("B", episodes),
                  "<color=yellow>Playing</color><br><b>B</b><br><b>" + std::to_string(episodes) +
                      "</b> episode played");
    // Text that is not a number counts as 0 episodes.
    EXPECT_EQ(PopupCloud::GetPlayingString("B", std::string_view("x")), PopupCloud::GetPlayingString("B", 0));
}

// One summary and the label texts it must give. The summary holds gems, tickets, games, book id
// and episodes, separated by semicolons.
struct SummaryCase {
    const char* summary;  // nullptr: no summary at all
    const char* gems;
    const char* tickets;
    const char* games;
    const char* progress;
};

TEST_F(PopupCloudTest, TheCloudCardShowsWhatItsSummaryHolds) {
    StartHome();
    engine.StepSeconds(1);  // the home screen and its popup layer are up
    // The table keeps pointers into this string, so it must outlive the cases.
    const std::string plural = PopupCloud::GetPlayingString("Marivane Season 1", 4);
    // With four fields instead of five the whole summary is ignored, so even its 1200 gems do not
    // show. In a complete one each field stands alone: "x" blanks the gems, while an empty field
    // leaves the template's number.
    const SummaryCase cases[] = {
        {"1200;5;3;marivane_1;4", "1,200", "5", "3", plural.c_str()},
        {"1200;5;3;marivane_1", "20", "5", "", ""},  // the template's gems and tickets
        {"x;5;3;marivane_1;4", "", "5", "3", plural.c_str()},
        {";;3;marivane_1;4", "20", "5", "3", plural.c_str()},
        {nullptr, "20", "5", "", ""},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.summary ? c.summary : "none");
        Json progress = Json::object();
        // For the null row the key is left out altogether, not set to an empty text.
        if (c.summary) progress["summary"] = c.summary;
        PopupCloud* popup = Show(progress);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Text(popup->_cloudGems), c.gems);
        EXPECT_EQ(Text(popup->_cloudTickets), c.tickets);
        EXPECT_EQ(Text(popup->_cloudGames), c.games);
        EXPECT_EQ(Text(popup->_cloudProgress), c.progress);
        // The time comes from the argument given to Show, so it is right even where the summary is
        // missing or broken.
        EXPECT_EQ(Text(popup->_cloudTS), NetworkTime::TimestampToString(1'700'086'400, true));
        // The popup is closed and given time to go, so that the next row starts from a fresh
        // template.
        PopupManager::Instance()->Done(popup, nullptr);
        engine.StepSeconds(1);
    }
}

TEST_F(PopupCloudTest, TheLocalCardShowsThisDevicesSaveAndThePictureLooksLikeThePopups) {
    StartHome();
    engine.StepSeconds(1);  // the home screen and its popup layer are up
    // These values are set before the popup opens, because its local card is filled from the
    // running game. They differ from the cloud summary's 1200, 3 and 4, so swapped cards would
    // fail the checks.
    Game& game = *App::Game();
    game.SetGems(2450);
    game.SetGamesPlayed(7);
    game.TicketEpisodesSet("marivane_1", 2);
    PopupCloud* popup = Show({{"summary", "1200;5;3;marivane_1;4"}});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->_localGems), "2,450");
    EXPECT_EQ(Text(popup->_localGames), "7");
    EXPECT_EQ(Text(popup->_localProgress), PopupCloud::GetPlayingString("Marivane Season 1", 2));
    EXPECT_EQ(Text(popup->_localTS), NetworkTime::TimestampToString(1'700'000'000, true));
    EXPECT_TRUE(gametest::SaveScreenshot(engine, "PopupCloud"));
}

}  // namespace
