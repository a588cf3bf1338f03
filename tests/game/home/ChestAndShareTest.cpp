// The season page's chapter chest banner and share button through the real home screen:
// the goal the banner shows, when it switches itself off, the goal popup it opens, and the
// share gift as a player of the share level takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BookPreviewFixture.h"
#include "engine/ui/Button.h"
#include "game/rewards/EndOfDayChestBanner.h"
#include "game/rewards/PopupChestInfo.h"
#include "game/rewards/PopupShare.h"
#include "game/rewards/RewardClaim.h"
#include "kits/Records.h"

namespace {

using gametest::BookPreviewTest;

// Reaches the chest banner and the share button of an opened preview and follows each to its popup
// and its effect on the save. The banner works from the episodes planned, the chests claimed and
// the episode reached, so those are set before it is told its book. The share path runs from the
// popup through the share sheet to a reward that the player has to tap, and ends in three records
// that must agree: the gems, the analytics log and the sheet's own record.
constexpr const char* kBanner = "Canvas/Safe/BookPreview/SeasonRoot/Header/ChestBanner";
constexpr const char* kShare = "Canvas/Safe/BookPreview/SeasonRoot/Header/Share";

class ChestAndShareTest : public BookPreviewTest {
protected:
    EndOfDayChestBanner& Banner() { return *Preview().EOD_Banner; }
    // The banner hides by switching off its own object, so the object's state is the answer.
    bool BannerShown() { return Banner().Owner().ActiveInHierarchy(); }

    // The analytics log's earn events, as "GEM REWARDSHARE 75".
    std::vector<std::string> Earned() {
        // Reads the log file itself, so an event counts only once it has been written there.
        std::vector<std::string> events;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile())) {
            if (line["type"] != "event" || line["name"] != "earn_virtual_currency") continue;
            const auto& p = line["params"];
            events.push_back(p["virtual_currency_name"].get<std::string>() + " " +
                             p["source_id"].get<std::string>() + " " + std::to_string(p["value"].get<int>()));
        }
        return events;
    }
};

TEST_F(ChestAndShareTest, TheBannerShowsTheNextGoalAndOpensTheGoalPopup) {
    GoHome();
    // Set before the tile is tapped, since the banner is filled as the preview opens.
    Save().PlayingEpisodeSet("marivane_1", 7);
    OpenFromTile();
    ASSERT_TRUE(BannerShown()) << "20 episodes planned: the first goal is in the book";
    EXPECT_EQ(engine.LabelText(std::string(kBanner) + "/Header"), "Next gift");
    EXPECT_EQ(engine.LabelText(std::string(kBanner) + "/Goal"), "At episode 20");
    // The Open mark belongs to a goal that is reached; at episode 7 of 20 it has to stay hidden.
    EXPECT_FALSE(engine::GameObject::Find(std::string(kBanner) + "/Open"));
    Screenshot("chest_banner");

    ASSERT_TRUE(engine.Tap(kBanner));
    engine.StepSeconds(1);
    auto* popup = Front<PopupChestInfo>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->textTX->text, "At episode 20");
    // Playing episode 7 means that 6 are finished, and the slider counts the finished ones.
    EXPECT_EQ(popup->slider->Value(), 6);
    Screenshot("chest_goal_from_banner");
    engine.PressBack();
    engine.StepSeconds(1);
    EXPECT_FALSE(Front<PopupChestInfo>());
}

TEST_F(ChestAndShareTest, TheBannerSwitchesItselfOffWhenTheBookPlansFewerEpisodesThanTheGoal) {
    GoHome();
    OpenFromTile();
    struct Case {
        int planned;
        int claimed;
        bool shown;
        const char* goal;
    };
    // The next goal is 20 times one more than the chests claimed. With 2 claimed it is 60: a book
    // of 40 episodes hides the banner, a book of 60 just reaches it.
    for (const Case c : {Case{15, 0, false, ""}, Case{40, 0, true, "At episode 20"}, Case{40, 2, false, ""},
                         Case{60, 2, true, "At episode 60"}}) {
        Book().episodesTotal = c.planned;
        Save().SetEndOfChapterClaimed("marivane_1", c.claimed);
        // The banner is off after the first case, so SetBook must also be able to switch it on
        // again.
        Banner().SetBook("marivane_1");
        EXPECT_EQ(BannerShown(), c.shown) << c.planned << " planned, " << c.claimed << " claimed";
        if (c.shown) EXPECT_EQ(engine.LabelText(std::string(kBanner) + "/Goal"), c.goal);
    }
    // The last case left the banner shown, which is why unchanged means shown here.
    Banner().SetBook("no_such_book");
    EXPECT_TRUE(BannerShown()) << "a book the catalogue lacks leaves the banner as it was";
}

TEST_F(ChestAndShareTest, APlayerOfTheShareLevelSharesFromThePreviewAndGets75Gems) {
    GoHome();
    // Written straight into the progress data before opening, so the preview finds the player
    // already at the level.
    Save().SetInt("level", 23, &Save().progress());
    OpenFromTile();
    engine::GameObject* share = engine::GameObject::Find(kShare);
    ASSERT_TRUE(share);
    share->GetComponent<engine::ui::Button>()->Click();  // debug builds put their tool button over it
    engine.StepSeconds(1);
    ASSERT_TRUE(Front<PopupShare>());
    Screenshot("share_from_preview");

    // Read after the popup is open, so the difference below is the share gift alone.
    const int gems = Save().Gems();
    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/PopupManager/PopupShare/Panel/Share"));
    // Waits up to 240 frames until the reward exists and has finished creating itself; a tap
    // before that would come too early.
    for (int i = 0; i < 240 && !(RewardClaim::Find() && !RewardClaim::Find()->isCreating); ++i)
        engine.StepFrame();
    engine.StepSeconds(0.5);
    ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/Overlay/Runtime - RewardClaim"));
    engine.StepSeconds(2);
    EXPECT_EQ(Save().Gems(), gems + 75) << "the player shared nothing in the sheet";
    const auto earned = Earned();
    EXPECT_NE(std::find(earned.begin(), earned.end(), "GEM REWARDSHARE 75"), earned.end());
    EXPECT_FALSE(Front<PopupShare>());
    EXPECT_FALSE(Save().canShowSharedAppReward()) << "offered once";
    // One press must leave exactly one record in the share sheet.
    EXPECT_EQ(kits::ReadJsonLines(Kits().GetShareSheet().RecordFile()).size(), 1u);
}

}  // namespace
