// The quest toasts on the popup layer's overlay, on the fake clock: one at a time in arrival
// order, the bar and its halfway text, the completion with its report, the one-step layout;
// and the quest info popup's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/time/Time.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/PopUpQuest.h"
#include "game/rewards/PopupQuestInfo.h"
#include "kits/Records.h"
#include "support/WalletFixture.h"

namespace {

// Drives quest toasts through the static PopUpQuest::Show and reads the result from the toast's
// public fields and the analytics log. Status builds the quest state that a case hands to Show,
// and the queue in questsLeft decides which entry becomes currentQuest and currentPopup. TimeWhen
// steps frames until a condition holds and gives back the moment, so a case can check the gap
// between two moments, such as the tick and the leaving animation. The info popup case needs no
// queue and presses the buttons by their tags.
Quest::QuestStatusInfo Status(int require, Quest::Category category = Quest::Category::episodes) {
    Quest::QuestStatusInfo status;
    status.category = category;
    status.strCategory = Quest::NameOf(category);
    status.strGroup = "global";
    status.icon = status.strCategory;
    status.require = require;
    status.text = "quest_" + status.strCategory;
    // Lives come first and gems appear twice, so a report of 30 can only be the first gem entry:
    // the sum would be 35 and the last entry 5.
    status.rewards = {GameItem(GameItemType::lives, 1), GameItem(GameItemType::gems, 30),
                      GameItem(GameItemType::gems, 5)};
    return status;
}

class PopUpQuestTest : public gametest::WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        StartIn("2_MyLibrary");
        // The popup layer is made during a frame, so one must pass before the instance is checked.
        engine.StepFrame();
        ASSERT_NE(PopupManager::Instance(), nullptr);
    }

    // Steps frames until the condition holds (at most `seconds`); the time it did.
    std::optional<double> TimeWhen(const std::function<bool()>& condition, double seconds = 6) {
        // The limit is counted on the game's clock, which moves only as frames are stepped here.
        const double end = engine::Time::TotalTime() + seconds;
        while (!condition() && engine::Time::TotalTime() < end) engine.StepFrame();
        // The condition is asked once more, so one that came true on the last frame still counts;
        // an empty result means the time ran out.
        return condition() ? std::optional(engine::Time::TotalTime()) : std::nullopt;
    }

    // Gem amounts of the completion events, in log order. The name is tested before params is
    // read, so lines of other kinds need no gem_reward.
    std::vector<int> QuestCompletedGems() {
        std::vector<int> gems;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile())) {
            if (line["type"] == "event" && line["name"] == "quest_completed")
                gems.push_back(line["params"]["gem_reward"].get<int>());
        }
        return gems;
    }

    // Null while no toast is up; the cases rely on this both after a toast has left and after its
    // object was destroyed.
    PopUpQuest* Toast() { return PopUpQuest::currentPopup.Get(); }
};

TEST_F(PopUpQuestTest, ToastsShowOneAtATimeInArrivalOrderOnTheOverlay) {
    PopUpQuest::Show(0, 1, Status(3, Quest::Category::episodes));
    PopUpQuest::Show(0, 1, Status(3, Quest::Category::catchemall));
    PopUpQuest::Show(1, 2, Status(3, Quest::Category::changeclothes));
    ASSERT_TRUE(Toast());
    EXPECT_EQ(Toast()->Owner().Parent(), PopupManager::Instance()->overlayTransform.Get());
    EXPECT_EQ(PopUpQuest::questsLeft.size(), 3U) << "the toast on screen stays first";
    EXPECT_EQ(PopUpQuest::currentQuest->questStatus.category, Quest::Category::episodes);

    std::vector<Quest::Category> shown{Quest::Category::episodes};
    for (int i = 0; i < 2; ++i) {
        PopUpQuest* previous = Toast();
        // Both parts are needed: between two toasts the pointer may be null, and until then it
        // still names the old one.
        ASSERT_TRUE(TimeWhen([&] { return Toast() && Toast() != previous; }));
        shown.push_back(PopUpQuest::currentQuest->questStatus.category);
    }
    EXPECT_EQ(shown, (std::vector<Quest::Category>{Quest::Category::episodes, Quest::Category::catchemall,
                                                   Quest::Category::changeclothes}));
    ASSERT_TRUE(TimeWhen([&] { return !Toast(); }));
    EXPECT_TRUE(PopUpQuest::questsLeft.empty());
    EXPECT_FALSE(PopupManager::Instance()->HasLiveToast());
}

TEST_F(PopUpQuestTest, AStepThatReachesTheTargetTicksShinesReportsTheFirstGemsAndLeavesLater) {
    PopUpQuest::Show(3, 5, Status(5));
    PopUpQuest* toast = Toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->progressText->text, "3 / 5");
    EXPECT_EQ(toast->progressBar->Value(), 3);
    // The bar is still on its way from 3 to 5 here, so the report does not wait for the animation.
    engine.StepFrames(3);
    EXPECT_EQ(QuestCompletedGems(), (std::vector<int>{30})) << "reported when filled, with the first gems";

    ASSERT_TRUE(TimeWhen([&] { return toast->progressText->text == "5 / 5"; }));
    // Halfway from 3 to 5 is 4, so the bar must still be short of 5 when the text changes.
    EXPECT_LT(toast->progressBar->Value(), 5) << "the text switches halfway through the bar";
    const auto ticked = TimeWhen([&] { return toast->completedIcon->ActiveSelf(); });
    ASSERT_TRUE(ticked);
    EXPECT_EQ(toast->progressBar->Value(), 5);
    EXPECT_EQ(toast->fillGradient->left, toast->completedColors[0]);
    EXPECT_EQ(toast->fillGradient->right, toast->completedColors[1]);
    EXPECT_TRUE(toast->fillGradient->IsShining());
    const auto leaving = TimeWhen([&] { return toast->anim->IsPlaying(PopUpQuest::OutClip); });
    ASSERT_TRUE(leaving);
    // Both times are read at frame ends, so the gap is compared with a tolerance.
    EXPECT_NEAR(*leaving - *ticked, 1.5, 0.05);
    ASSERT_TRUE(TimeWhen([&] { return !Toast(); }));
}

TEST_F(PopUpQuestTest, AStepBelowTheTargetLeavesASecondAfterTheBarAndReportsNothing) {
    PopUpQuest::Show(1, 2, Status(5));
    PopUpQuest* toast = Toast();
    // The bar stops at the new value 2, not at the target 5, so this is the moment the filling
    // ends.
    const auto filled = TimeWhen([&] { return toast->progressBar->Value() >= 2; });
    ASSERT_TRUE(filled);
    const auto leaving = TimeWhen([&] { return toast->anim->IsPlaying(PopUpQuest::OutClip); });
    ASSERT_TRUE(leaving);
    EXPECT_NEAR(*leaving - *filled, 1.0, 0.05);
    EXPECT_FALSE(toast->completedIcon->ActiveSelf());
    // The same three frames are enough for a report in the completing cases, which gives the empty
    // log its meaning.
    engine.StepFrames(3);
    EXPECT_TRUE(QuestCompletedGems().empty());
}

TEST_F(PopUpQuestTest, AOneStepQuestHidesTheBarAndTakesTheOneStepLayoutAndReportsNoGemsAsZero) {
    Quest::QuestStatusInfo status = Status(1, Quest::Category::welcome);
    // Without a gem entry the event must still be logged, with gem_reward 0 rather than left out.
    status.rewards = {GameItem(GameItemType::lives, 1)};
    PopUpQuest::Show(0, 1, status);
    PopUpQuest* toast = Toast();
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->progressBar->Owner().ActiveSelf());
    EXPECT_EQ(toast->title->Owner().Rect().anchoredPosition.y,
              toast->oneStepRectText->Rect().anchoredPosition.y);
    EXPECT_EQ(toast->title->Owner().Rect().sizeDelta.y, toast->oneStepRectText->Rect().sizeDelta.y);
    engine.StepFrames(3);
    EXPECT_EQ(QuestCompletedGems(), (std::vector<int>{0}));
}

TEST_F(PopUpQuestTest, AToastThatVanishedWithoutEndingIsShownAgainByTheNextShow) {
    PopUpQuest::Show(0, 1, Status(3));
    // Destroying the object skips the normal ending, so the episodes entry stays at the head of
    // the queue and the next Show must bring it up before catchemall.
    engine::Destroy(&Toast()->Owner());
    engine.StepFrame();
    EXPECT_FALSE(Toast());
    PopUpQuest::Show(0, 1, Status(3, Quest::Category::catchemall));
    ASSERT_TRUE(Toast());
    EXPECT_EQ(PopUpQuest::currentQuest->questStatus.category, Quest::Category::episodes);
}

TEST_F(PopUpQuestTest, TheInfoPopupShowsTheTextsAndClosesOnOkAndCloseOnly) {
    // The padded upper-case tag shows that case and surrounding spaces do not matter.
    for (const char* tag : {"ok", " OK ", "close"}) {
        bool closed = false;
        PopupQuestInfo* popup =
            PopupQuestInfo::Show(Status(3, Quest::Category::welcome), [&] { closed = true; });
        ASSERT_TRUE(popup);
        engine.StepSeconds(0.5);
        EXPECT_EQ(popup->title->text, App::T("quest_welcome"));
        EXPECT_EQ(popup->body->text, App::T("quest_welcome_info"));
        // A tag other than ok or close must leave the popup open and the callback unrun.
        popup->OnPopupPanelButtonClick("collect", nullptr);
        EXPECT_FALSE(closed);
        popup->OnPopupPanelButtonClick(tag, nullptr);
        EXPECT_TRUE(closed) << tag;
        engine.StepSeconds(1);
    }
}

}  // namespace
