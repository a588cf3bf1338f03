// The chapter chest's goal popup and chest popup, the share gift and the update gift on
// the home screen, tried through the test driver: what they show, what they credit (and
// with which tag), and when the update gift is offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/config/Config.h"
#include "game/core/helpers/Util.h"
#include "game/core/ui/PopupManager.h"
#include "game/home/RunnerLibrary.h"
#include "game/rewards/PopupChest.h"
#include "game/rewards/PopupChestInfo.h"
#include "game/rewards/PopupGameUpdate.h"
#include "game/rewards/PopupShare.h"
#include "game/rewards/RewardClaim.h"
#include "kits/Records.h"
#include "support/Screenshot.h"
#include "support/WalletFixture.h"

namespace {

// Opens the chest, share and update gifts on the home screen and follows each prize to the wallet.
// A test prepares the save or remote configuration, shows a popup with a closing callback, and
// acts by taps or the back key. A paying popup hands its prizes to the RewardClaim overlay, and
// TakeTheOverlay taps that away so the gems are credited. The balance, the currency events and the
// callback count then show what was given.
constexpr const char* kBook = "marivane_1";
constexpr const char* kManager = "PopupsUI/Canvas/PopupManager/";
constexpr const char* kOverlay = "PopupsUI/Canvas/Overlay/Runtime - RewardClaim";

class GiftPopupsTest : public gametest::WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        StartHome();
        engine.StepFrame();
        ASSERT_TRUE(RunnerLibrary::GetInstance());
    }

    // The book's episode the player is on, and whether a look is stored for it.
    void PlayingEpisode(int episode, bool withLook = true) {
        Save().PlayingEpisodeSet(kBook, episode);
        Save().SetPlayerConfig(withLook ? "{\"hair\": 1}" : "");  // of App::Book(), the sample book
    }

    // Waits until the overlay exists and has finished creating its content, for at most 240
    // frames, so a missing overlay fails the test instead of hanging it. The tap and the two
    // seconds after it let the overlay pay and go.
    void TakeTheOverlay() {
        for (int i = 0; i < 240 && !(RewardClaim::Find() && !RewardClaim::Find()->isCreating); ++i)
            engine.StepFrame();
        ASSERT_TRUE(RewardClaim::Find());
        engine.StepSeconds(0.5);
        ASSERT_TRUE(engine.Tap(kOverlay));
        engine.StepSeconds(2);
    }

    // Matches the whole event text: direction, currency, tag and quantity. It looks through all
    // events so far, so the balance checks beside it tell whether a particular step paid.
    bool Earned(const std::string& event) {
        const auto events = CurrencyEvents();
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    static bool Shown(const std::string& popup) {
        return engine::GameObject::Find(kManager + popup) != nullptr;
    }
};

TEST_F(GiftPopupsTest, TheNextChestGoalComesEveryTwentyEpisodesAndNineThousandWithoutASave) {
    EXPECT_EQ(PopupChest::GetNextGoal(kBook), 20);
    Save().SetEndOfChapterClaimed(kBook, 2);
    // The goal is 20 times the claimed chests plus 20: none claimed gives 20, two give 60.
    EXPECT_EQ(PopupChest::GetNextGoal(kBook), 60);
    EXPECT_FALSE(PopupChest::HasPendingToClaim(kBook));
    App::_game = nullptr;
    EXPECT_EQ(PopupChest::GetNextGoal(kBook), 9999);
}

TEST_F(GiftPopupsTest, TheGoalPopupShowsTheEpisodesPlayedTowardsTheNextChest) {
    struct Case {
        int episode;
        bool withLook;
        int claimed;
        bool barShown;
        float value;
    };
    // The bar shows the episodes finished within the current twenty: episode 27 has 26 behind it,
    // which leaves 6, and episode 1 has none. It is hidden without a look, and at episode 20 once
    // that chest is claimed. The values of hidden bars are not compared.
    for (const Case c : {Case{27, true, 0, true, 6}, Case{1, true, 0, true, 0}, Case{1, false, 0, false, 0},
                         Case{20, true, 1, false, 19}}) {
        PlayingEpisode(c.episode, c.withLook);
        Save().SetEndOfChapterClaimed(kBook, c.claimed);
        PopupChestInfo* popup = PopupChestInfo::Show(kBook, nullptr);
        ASSERT_TRUE(popup);
        engine.StepSeconds(1);
        // The text follows the claimed chests and not the episode, so episode 27 with none claimed
        // still reads "At episode 20".
        EXPECT_EQ(popup->textTX->text, "At episode " + std::to_string(20 * c.claimed + 20)) << c.episode;
        EXPECT_EQ(popup->slider->Owner().ActiveSelf(), c.barShown) << c.episode;
        EXPECT_EQ(popup->slider->maxValue, 20) << c.episode;
        if (c.barShown) EXPECT_EQ(popup->slider->Value(), c.value) << c.episode;
        if (c.episode == 27) gametest::SaveScreenshot(engine, "chest_goal_popup");
        engine.PressBack();
        engine.StepSeconds(1);
        EXPECT_FALSE(Shown("PopupChestInfo")) << "closed by the back key";
    }
}

TEST_F(GiftPopupsTest, AChestOpensOnceAndCreditsItsPrizesAfterThePopupHasGone) {
    PlayingEpisode(23);  // the first chest is due, none claimed
    int closed = 0;
    PopupChest* popup = PopupChest::Show(kBook, [&] { ++closed; });
    ASSERT_TRUE(popup);
    engine.StepSeconds(1);
    gametest::SaveScreenshot(engine, "chest_closed");
    // The second prize list: the list after the chests claimed so far.
    ASSERT_EQ(popup->listPrizes.size(), 2u);
    EXPECT_EQ(popup->listPrizes[0].quantity, 20);
    const int gems = Save().Gems();
    ASSERT_TRUE(engine.Tap(std::string(kManager) + "PopupChest/Panel/Chest"));
    engine.StepSeconds(0.1);  // the button's release
    ASSERT_TRUE(popup->isOpening);
    // The track is checked first because the next line reads its animation through the returned
    // pointer.
    ASSERT_TRUE(popup->boxSkeleton->GetAnimationState()->GetCurrent(0));
    EXPECT_EQ(popup->boxSkeleton->GetAnimationState()->GetCurrent(0)->animation->name, "open");
    popup->OnPopupPanelButtonClick("open", nullptr);  // a second "open" is ignored
    engine.StepSeconds(0.5);
    EXPECT_FALSE(RewardClaim::Find()) << "the prizes come a second after the opening";
    // About 1.7 seconds after the tap, the opening animation has given way to the idle one and the
    // overlay is on its way.
    engine.StepSeconds(1.1);
    EXPECT_EQ(popup->boxSkeleton->GetAnimationState()->GetCurrent(0)->animation->name, "open_idle");
    gametest::SaveScreenshot(engine, "chest_open");
    // The popup closes during this call, so its pointer is not used from here on.
    TakeTheOverlay();
    EXPECT_FALSE(Shown("PopupChest"));
    EXPECT_EQ(Save().Gems(), gems + 20);
    EXPECT_TRUE(Earned("earn GEM REWARDENDOFDAY 20"));
    EXPECT_EQ(Save().GetEndOfChapterClaimed(kBook), 1);
    EXPECT_EQ(closed, 1);
    // The prizes and the raised chest count have already been saved, not merely changed in memory.
    EXPECT_FALSE(Save().dirty);

    Save().SetEndOfChapterClaimed(kBook, 2);
    EXPECT_FALSE(PopupChest::Show(kBook, nullptr)) << "both chests up to episode 23 are claimed";
}

TEST_F(GiftPopupsTest, ShareCreditsTheShareRewardWhateverThePlayerDoesInTheSheet) {
    struct Case {
        const char* setting;
        int gems;
    };
    // A readable list sets the reward, here 40 gems; text that is not a list falls back to the
    // built-in 75.
    for (const Case c : {Case{"", 75}, Case{"[{'key':'gems','quantity': 40}]", 40}, Case{"not a list", 75}}) {
        // The list is itself text inside a JSON string, which is why its keys are in single
        // quotes: double quotes would end that string.
        Config::UpdateConfigRemote(std::string(R"({"Misc": {"shareAppRewardJSON": ")") + c.setting + "\"}}");
        const int gems = Save().Gems();
        const int shares = Save().sharedAppReward();
        int closed = 0;
        ASSERT_TRUE(PopupShare::Show([&] { ++closed; }));
        engine.StepSeconds(1);
        if (c.gems == 75) gametest::SaveScreenshot(engine, "share_popup");
        ASSERT_TRUE(engine.Tap(std::string(kManager) + "PopupShare/Panel/Share"));
        engine.StepSeconds(0.1);  // the button's release
        // The share is counted at the tap, before the overlay has paid anything.
        EXPECT_EQ(Save().sharedAppReward(), shares + 1) << c.setting;
        TakeTheOverlay();
        EXPECT_EQ(Save().Gems(), gems + c.gems) << c.setting;
        EXPECT_TRUE(Earned("earn GEM REWARDSHARE " + std::to_string(c.gems))) << c.setting;
        EXPECT_EQ(closed, 1) << c.setting;
        EXPECT_FALSE(Shown("PopupShare")) << c.setting;
    }
    EXPECT_EQ(kits::ReadJsonLines(Kits().GetShareSheet().RecordFile()).size(), 3u) << "one sheet per share";
}

TEST_F(GiftPopupsTest, ClosingTheShareGiftGivesNothing) {
    const int gems = Save().Gems();
    int closed = 0;
    ASSERT_TRUE(PopupShare::Show([&] { ++closed; }));
    engine.StepSeconds(1);
    engine.PressBack();
    engine.StepSeconds(1);
    // The closing callback runs also when nothing is given, so whoever opened the popup can carry
    // on.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Save().Gems(), gems);
    EXPECT_EQ(Save().sharedAppReward(), 0);
}

TEST_F(GiftPopupsTest, TheUpdateGiftWaitsForANewerVersionAndComesOncePerRun) {
    const int current = Core::Util::GetGameVersion();
    // The test later stores current - 1 as the earlier version, which must still be above zero.
    ASSERT_GT(current, 1);
    // Asking has a side effect: with no version stored, IsAvailable writes the current one and
    // answers no. The second question then finds equal versions.
    EXPECT_FALSE(PopupGameUpdate::IsAvailable()) << "the first run records the version";
    EXPECT_EQ(Save().gameVersion(), current);
    EXPECT_FALSE(PopupGameUpdate::IsAvailable()) << "the same version";

    Save().SetGameVersion(current - 1);
    ASSERT_TRUE(PopupGameUpdate::IsAvailable());
    int closed = 0;
    PopupGameUpdate* popup = PopupGameUpdate::Show([&] { ++closed; });
    ASSERT_TRUE(popup);
    // Showing the popup is enough to end the offer for this run, even before the gift has been
    // taken.
    EXPECT_FALSE(PopupGameUpdate::IsAvailable()) << "once per run";
    engine.StepSeconds(1);
    EXPECT_EQ(popup->gemsTxt->text, "x1");
    gametest::SaveScreenshot(engine, "update_popup");
    const int gems = Save().Gems();
    engine.PressBack();  // "close" gives it too
    // One frame is enough for the closing callback but not for the gift, which is credited only
    // when the overlay is taken.
    engine.StepFrame();
    EXPECT_EQ(closed, 1) << "before the gift";
    TakeTheOverlay();
    EXPECT_EQ(Save().Gems(), gems + 1);
    EXPECT_TRUE(Earned("earn GEM GAMEUPDATE 1"));
    EXPECT_EQ(Save().gameVersion(), current);
    EXPECT_FALSE(Save().dirty);
}

}  // namespace
