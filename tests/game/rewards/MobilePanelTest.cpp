// The phone panel on the home screen, tried as a player would through the test driver: the
// tab chosen on opening, the quest rows by priority and their collect flow, the daily gifts
// and their countdown, the inbox rows, the badges and the reward icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/files/Encrypter.h"
#include "game/core/settings/Settings.h"
#include "game/home/LibraryFooterItem.h"
#include "game/home/LibraryFooterUI.h"
#include "game/home/RunnerLibrary.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/MobilePanel.h"
#include "game/rewards/MobileTabInbox.h"
#include "game/rewards/QuestItemPanel.h"
#include "game/rewards/RewardClaim.h"
#include "game/rewards/badgeManager.h"
#include "support/WalletFixture.h"

namespace {

using G = Quest::Group;
using C = Quest::Category;

// The tests start the home screen, open a phone panel in it and tap through it by object path,
// then check the save, the currency events, the badges and the labels. Opening shows what the save
// and the inbox hold at that moment, so quests, claims and messages are mostly put in place before
// `Open()`. The tab shown is the one named in the static `MobilePanel::static_lastTab`, which some
// tests set beforehand to land on the tab they need. Collecting goes through the `RewardClaim`
// overlay, which has to be tapped away before the results are read.
constexpr const char* kPanel = "Canvas/Safe/MobilePanel";

class MobilePanelTest : public gametest::WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        StartHome();
        engine.StepFrame();
        // `Open()` uses the runner without a check, and a failed assertion in `SetUp` keeps the
        // test body from running.
        ASSERT_TRUE(RunnerLibrary::GetInstance());
    }

    // A panel made in the home screen as the book preview's inbox page makes it.
    MobilePanel& Open() {
        // Made once per test; later calls show the same panel again.
        if (!panel) panel = MobilePanel::Create(*engine::GameObject::Find("Canvas/Safe"));
        RunnerLibrary::GetInstance()->mobilePanel = panel.Get();
        // Switched off and on again so that each call is a real opening, even when the panel is
        // already active.
        panel->Owner().SetActive(false);
        panel->Owner().SetActive(true);
        engine.StepFrames(12);
        return *panel;
    }
    void Close() { panel->Owner().SetActive(false); }

    // Needs `Open()` first. An unknown key is recorded as a failure, but a reference must still be
    // returned, so the test goes on with the first tab.
    MobileTab& Tab(const std::string& key) {
        for (const auto& tab : panel->tabs) {
            if (tab->key == key) return *tab;
        }
        ADD_FAILURE() << key;
        return *panel->tabs[0];
    }
    bool Shown(const std::string& key) { return Tab(key).mainPage->ActiveSelf(); }
    std::string Row(const std::string& tab, const std::string& name) {
        return std::string(kPanel) + "/Tabs/" + tab + "/Page/List/" + name;
    }

    // Taps a collect button, waits for the reveal and taps the overlay away.
    void Collect(const std::string& button) {
        ASSERT_TRUE(engine.Tap(button)) << button;
        // Waits at most 120 frames for the overlay to be there with its items made. If it never
        // comes, the loop just ends and the tap on the overlay reports the failure.
        for (int i = 0; i < 120 && !(RewardClaim::Find() && !RewardClaim::Find()->isCreating); ++i)
            engine.StepFrame();
        engine.StepSeconds(0.5);
        ASSERT_TRUE(engine.Tap("PopupsUI/Canvas/Overlay/Runtime - RewardClaim"));
        // Lets the overlay close and the collect flow finish before the caller reads balances and
        // badges.
        engine.StepSeconds(2);
    }

    // The badge on the tab's own button, separate from the one in the home screen's footer.
    badgeManager& TabBadge(const std::string& key) {
        return *Tab(key).btt->Owner().FindChild("Badge")->GetComponent<badgeManager>();
    }

    engine::Ref<MobilePanel> panel;
};

TEST_F(MobilePanelTest, PrioritiesPutReachedTiersFirstAndCollectedLast) {
    const auto status = [](int tier, int value, int require, bool hidden) {
        Quest::QuestStatusInfo s;
        s.tier = tier;
        s.value = value;
        s.require = require;
        s.hidden = hidden;
        return s;
    };
    struct Case {
        Quest::QuestStatusInfo status;
        int priority;
    };
    // The values fit a whole-number division of 10 by the requirement, then a multiplication by
    // the value: 10 / 5 * 4 is 8 and 10 / 5 * 6 is 12, but 10 / 20 * 15 is 0, since 10 / 20 is
    // already 0. A requirement of zero or less ranks at 10, like one just reached. A tier of -1
    // comes last, below a hidden quest not yet reached.
    const Case cases[] = {{status(-1, 0, 5, false), -2}, {status(0, 5, 5, true), 10},
                          {status(0, 1, 5, true), -1},   {status(0, 4, 5, false), 8},
                          {status(0, 6, 5, false), 12},  {status(0, 15, 20, false), 0},
                          {status(0, 3, 0, false), 10},  {status(0, 3, -2, false), 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(MobileTab::Priority(c.status), c.priority)
            << c.status.value << " of " << c.status.require << (c.status.hidden ? " hidden" : "");
    }
}

TEST_F(MobilePanelTest, TheFirstOpeningShowsTheInboxLaterOnesTheTabChosenLast) {
    Open();
    EXPECT_TRUE(Shown("inbox"));
    EXPECT_FALSE(Shown("quest"));
    EXPECT_TRUE(static_cast<MobileTabInbox&>(Tab("inbox")).emptyInbox->ActiveSelf()) << "no message yet";
    ASSERT_TRUE(engine.Tap(std::string(kPanel) + "/Tabs/quest/Button"));
    EXPECT_TRUE(Shown("quest"));
    EXPECT_FALSE(Shown("inbox"));
    // The same panel is hidden and shown again; the choice is kept in the static field, not in the
    // tab.
    Close();
    Open();
    EXPECT_TRUE(Shown("quest"));
    EXPECT_EQ(MobilePanel::static_lastTab, "quest");
}

TEST_F(MobilePanelTest, CollectingTheWelcomeQuestCreditsClaimsSavesAndLowersTheBadge) {
    // Counted before the badges are refreshed, so that the quest is already claimable when the
    // footer adds up its number.
    Quest::OnEventAdd(C::welcome, 1);
    LibraryFooterUI& footer = *RunnerLibrary::GetInstance()->footerUI;
    footer.RefreshBadges(false);
    badgeManager& footerBadge = *footer.GetFooterItem("inbox")->badge;
    EXPECT_EQ(footerBadge.currentValue, 4) << "the three daily gifts and the welcome quest together";
    MobilePanel::static_lastTab = "quest";
    Open();
    EXPECT_EQ(TabBadge("quest").currentValue, 1);
    const auto rows = engine::GameObject::Find(std::string(kPanel) + "/Tabs/quest/Page/List");
    ASSERT_TRUE(rows);
    // The list also holds the inactive template row, so the first real row is child 1.
    EXPECT_EQ(rows->Child(1)->Name(), "daily_welcome") << "the claimable row first";
    const int gems = Save().Gems();

    Collect(Row("quest", "daily_welcome/Collect"));
    EXPECT_EQ(Save().Gems(), gems + 20);
    const auto events = CurrencyEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "earn GEM REWARDQUEST_welcome0 20"), events.end());
    EXPECT_EQ(Save().GetQuestCategoryClaimed(G::global, C::welcome), 1);
    EXPECT_FALSE(Save().dirty) << "saved";
    EXPECT_TRUE(engine::GameObject::Find(Row("quest", "daily_welcome/Claimed"))) << "the stamp stays";
    // Down from 4 to 3 without the test calling `RefreshBadges` again.
    EXPECT_EQ(footerBadge.currentValue, 3) << "the runner refreshed the footer's badges";
}

TEST_F(MobilePanelTest, ADailyGiftCreditsAsADailyRewardAndRaisesTheGlobalCatchemall) {
    MobilePanel::static_lastTab = "daily";
    Open();
    ASSERT_TRUE(Shown("daily"));
    EXPECT_EQ(Save().GetDailyQuestGroup().key, "daily0");
    const int tickets = Save().Tickets();
    Collect(Row("daily", "daily_collectBlue/Collect"));
    const auto events = CurrencyEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "earn TICKET REWARDDAILY_collectBlue 1"), events.end());
    // Only a fall in tickets would fail here; the event above is what shows the credit.
    EXPECT_GE(Save().Tickets(), tickets);
    // One daily gift counts twice over: as its own reward and as a step of the global quest.
    EXPECT_EQ(Save().GetQuestProgress(G::global, C::catchemall), 1);
}

TEST_F(MobilePanelTest, AFullyClaimedDailySetShowsTheCountdownAndRebuildsWhenItRunsOut) {
    Save().SetDailyQuestGroup({"daily0", 0});
    // All three gifts are claimed before the panel opens, so the tab finds a finished set with no
    // unlock time and sets one 24 hours ahead.
    for (C category : {C::collectPink, C::collectBlue, C::collectYellow})
        Save().SaveQuestClaim(G::daily, category);
    MobilePanel::static_lastTab = "daily";
    Open();
    MobileTab& daily = Tab("daily");
    EXPECT_EQ(Save().GetDailyQuestGroup().unlockTS, now + 24 * 3600);
    ASSERT_TRUE(daily.areaTx->Owner().ActiveSelf());
    // Exactly 86,400 seconds are left, which still reads as one day; a second less turns to hours,
    // minutes and seconds.
    EXPECT_EQ(daily.areaTx->text, MobileTab::CountdownMessage("+1 " + App::T("daySingular")));
    now += 1;
    engine.StepSeconds(0.6);
    EXPECT_EQ(daily.areaTx->text, MobileTab::CountdownMessage("23:59:59")) << "under a day";
    // With the second added before, 86,395 of the 86,400 seconds have passed, so five are left.
    now += 24 * 3600 - 6;
    engine.StepSeconds(1);
    EXPECT_NE(daily.areaTx->text.find("00:00:05"), std::string::npos) << daily.areaTx->text;
    // Two seconds past the unlock time. The panel stays open, so the next set has to appear
    // without a new opening.
    now += 7;
    engine.StepSeconds(1);
    EXPECT_EQ(Save().GetDailyQuestGroup().key, "daily1") << "the tab rebuilt with the next set";
    EXPECT_FALSE(daily.areaTx->Owner().ActiveSelf());
    EXPECT_TRUE(engine::GameObject::Find(Row("daily", "daily_collectRed")));
}

TEST_F(MobilePanelTest, AnInboxMessageCreditsEveryRewardAndLeavesTheFile) {
    Inbox& inbox = *App::GetInbox();
    ASSERT_TRUE(inbox.AddItems(R"({"inbox": {"m1": {"creationTS": 100, "text": {"en": "A gift!"}, "rewards": [
        {"key": "gems", "quantity": 50}, {"key": "lives", "quantity": 2}]}}})"));
    ASSERT_TRUE(inbox.Save());
    // From zero, the two lives of the message are the whole balance checked below.
    Save().TicketsAdd(-Save().Tickets(), "test");
    const int gems = Save().Gems();
    Open();
    EXPECT_EQ(TabBadge("inbox").currentValue, 1);
    // The row takes its name from `creationTS`, 100 here, and not from the uid "m1".
    EXPECT_EQ(engine.LabelText(Row("inbox", "inbox_100/Text")), "A gift!");
    EXPECT_EQ(engine.LabelText(Row("inbox", "inbox_100/Rewards/Reward(Clone)/Quantity")).value_or("x50"),
              "x50");
    Collect(Row("inbox", "inbox_100/Collect"));
    EXPECT_EQ(Save().Gems(), gems + 50);
    EXPECT_EQ(Save().Tickets(), 2);
    const auto events = CurrencyEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "earn GEM INBOX 50"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "earn TICKET INBOX 2"), events.end());
    EXPECT_TRUE(inbox.GetData().empty());
    EXPECT_EQ(badgeManager::Get(badgeManager::BadgeType::inbox), 0);
}

TEST_F(MobilePanelTest, ARisingBadgePunchesOnceAndAFallingOneJustShowsTheNumber) {
    Open();
    badgeManager& badge = TabBadge("inbox");
    EXPECT_FALSE(badge.root->ActiveSelf());
    // Held messages are enough for the badge; the merge need not be saved first.
    App::GetInbox()->AddItems(R"({"inbox": {"a": {"creationTS": 1}, "b": {"creationTS": 2}}})");
    badge.Refresh(true);
    EXPECT_TRUE(badge.root->ActiveSelf());
    EXPECT_EQ(badge.counterTx->text, "2");
    engine.StepSeconds(0.2);
    // Looked at 0.2 seconds in, while the punch is still running.
    EXPECT_TRUE(engine::tween::IsTweening(badge.Owner())) << "the punch";
    // Long enough for the punch to end, so a tween seen after the next refresh could only be a new
    // one.
    engine.StepSeconds(1.2);
    badge.Refresh(true);
    engine.StepSeconds(0.2);
    EXPECT_FALSE(engine::tween::IsTweening(badge.Owner())) << "no rise, no punch";
    App::GetInbox()->Reset();
    badge.Refresh(true);
    EXPECT_FALSE(badge.root->ActiveSelf());
    // The number is written even though the badge itself is hidden at zero.
    EXPECT_EQ(badge.counterTx->text, "0");
}

TEST_F(MobilePanelTest, AWardrobeRewardShowsItsPictureWithoutAQuantity) {
    Open();
    auto* reward =
        engine::GameObject::Find(std::string(kPanel) + "/Tabs/quest/Page/List/Row/Show/Rewards/Reward");
    ASSERT_EQ(reward, nullptr) << "the template is inactive";
    // The lookup by path does not find inactive objects, so the item is taken from the template,
    // with `true` to take in inactive children.
    QuestRewardItem* item = Tab("quest").mainPageTemplate->GetComponentInChildren<QuestRewardItem>(true);
    ASSERT_TRUE(item);
    item->Setup(GameItem(GameItemType::shoes, 1));
    EXPECT_EQ(item->quantity->text, "");
    EXPECT_TRUE(item->icon->picture) << "the home runner's icon table";
    // The same item is set up a second time, so a quantity left blank by the shoes must be filled
    // in again for the gems.
    item->Setup(GameItem(GameItemType::gems, 15));
    EXPECT_EQ(item->quantity->text, "x15");
}

}  // namespace
