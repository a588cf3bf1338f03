// The reward overlay on the home scene's popup layer, on the fake clock: where the items
// land, which taps count, when the caller's callback and the close event run, the time-out,
// and what a kind without a picture shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/time/Time.h"
#include "engine/tween/Targets.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/RewardClaim.h"

namespace {

// Follows the reward overlay from Show to its removal and measures when each stage happens. While
// isCreating is set the items fly in and taps start nothing; after that a tap or the time-out sets
// isClaiming, the items leave, the caller's callback runs and OnClose follows. ShowGems stores the
// times of both calls in callbacks and closes, which the cases compare with the moment of the tap
// or the reveal. The overlay is reached through the static Find and Showed, so a case shows one at
// a time.
constexpr const char* OverlayPath = "PopupsUI/Canvas/Overlay/Runtime - RewardClaim";

class RewardClaimTest : public GameTest {
protected:
    void SetUp() override {
        StartIn("2_MyLibrary");
        engine.StepFrame();  // the runner's first frame makes the popup layer
        ASSERT_NE(PopupManager::Instance(), nullptr);
    }

    // Shows the overlay with `count` gem items; the caller's callback and the close event
    // record when they ran.
    void ShowGems(std::size_t count, float timeout = 0, float yOffset = 0) {
        std::vector<GameItem> items;
        // Quantities run 10, 20, 30, so an item can be told by its number; a count of 0 gives an
        // empty list.
        for (std::size_t i = 0; i < count; ++i)
            items.emplace_back(GameItemType::gems, static_cast<int>(10 * (i + 1)));
        RewardClaim::Show(
            items, [this] { callbacks.push_back(engine::Time::TotalTime()); }, timeout, true, yOffset);
        // OnClose is emptied once it has run, so every showing has to subscribe again.
        RewardClaim::OnClose.Subscribe([this] { closes.push_back(engine::Time::TotalTime()); });
        engine.StepFrame();
    }

    // Steps frames until the condition holds (at most `seconds`); answers the time it did.
    std::optional<double> TimeWhen(const std::function<bool()>& condition, double seconds = 5) {
        // The limit runs on the fake clock, so the wait is a matter of frames stepped and not of
        // real time.
        const double end = engine::Time::TotalTime() + seconds;
        while (!condition() && engine::Time::TotalTime() < end) engine.StepFrame();
        return condition() ? std::optional(engine::Time::TotalTime()) : std::nullopt;
    }

    // Showed is asked first, so Find is followed only while an overlay is up. A failed ASSERT ends
    // this helper alone, and the calling test goes on.
    void WaitForTheReveal() {
        ASSERT_TRUE(TimeWhen([] { return RewardClaim::Showed && !RewardClaim::Find()->isCreating; }));
    }

    std::vector<double> callbacks;
    std::vector<double> closes;
};

TEST_F(RewardClaimTest, SlotsPutTwoSideBySideAndFillTwoRowsOfThree) {
    using V = engine::Vector2;
    struct Case {
        std::size_t count;
        std::vector<V> slots;
    };
    // Two items stand 150 either side of the centre. From three on, a row fills centre, right,
    // left in steps of 200 and the second row lies 200 lower: item #4 of 6 is in column 1 of row
    // 1, at (200, -200). A seventh item starts over at the first slot.
    const Case cases[] = {
        {1, {{0, 0}}},
        {2, {{-150, 0}, {150, 0}}},
        {3, {{0, 0}, {200, 0}, {-200, 0}}},
        {6, {{0, 0}, {200, 0}, {-200, 0}, {0, -200}, {200, -200}, {-200, -200}}},
        {7, {{0, 0}, {200, 0}, {-200, 0}, {0, -200}, {200, -200}, {-200, -200}, {0, 0}}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.count; ++i) {
            const V slot = RewardClaim::Slot(i, c.count);
            EXPECT_EQ(slot.x, c.slots[i].x) << c.count << " items, #" << i;
            EXPECT_EQ(slot.y, c.slots[i].y) << c.count << " items, #" << i;
        }
    }
}

TEST_F(RewardClaimTest, ItemsFlyToTheirSlotsRaisedByTheOffsetShowingTheirQuantity) {
    // The second of two slots is (150, 0), and the offset of 200 lifts it to (150, 200).
    ShowGems(2, 0, 200);
    WaitForTheReveal();
    engine.StepSeconds(1);
    RewardClaim& claim = *RewardClaim::Find();
    ASSERT_EQ(claim.itemInstances.size(), 2u);
    const engine::Vector2 second = engine::LocalPosition(*claim.itemInstances[1].root);
    EXPECT_FLOAT_EQ(second.x, 150);
    EXPECT_FLOAT_EQ(second.y, 200);
    EXPECT_EQ(claim.itemInstances[1].root->Name(), "Item #1");
    EXPECT_EQ(engine.LabelText(std::string(OverlayPath) + "/Items/Item #1/Quantity"), "20");
    EXPECT_TRUE(claim.itemInstances[1].root->FindChild("Pictures/Gems")->ActiveSelf());
    EXPECT_FALSE(claim.itemInstances[1].root->FindChild("Pictures/Ticket")->ActiveSelf());
    EXPECT_TRUE(RewardClaim::Showed);
}

TEST_F(RewardClaimTest, TapsCountOnlyOnceTheItemsAreInAndTheCloseFollowsTheCallback) {
    ShowGems(3);
    // Tap answers true because the overlay takes the touch even now; only isClaiming tells whether
    // it counted.
    EXPECT_TRUE(engine.Tap(OverlayPath));
    EXPECT_FALSE(RewardClaim::Find()->isClaiming) << "the items are still flying in";
    WaitForTheReveal();

    ASSERT_TRUE(engine.Tap(OverlayPath));
    const double tapped = engine::Time::TotalTime();
    EXPECT_TRUE(RewardClaim::Find()->isClaiming);
    engine.StepSeconds(0.1);
    EXPECT_TRUE(engine.Tap(OverlayPath));  // during the fly-out: ignored

    ASSERT_TRUE(TimeWhen([this] { return !closes.empty(); }));
    ASSERT_EQ(callbacks.size(), 1u);
    ASSERT_EQ(closes.size(), 1u);
    // Three items at 0.1 s each put the callback 0.3 s after the tap, so the second tap at 0.1 s
    // falls inside the fly-out.
    EXPECT_NEAR(callbacks[0] - tapped, 0.3, 0.05) << "0.1 s for each item";
    EXPECT_NEAR(closes[0] - callbacks[0], 0.65, 0.05);
    EXPECT_FALSE(RewardClaim::Showed);
    EXPECT_TRUE(RewardClaim::OnClose.Empty()) << "cleared once run";

    // Showed is already false when the close event runs, but the object itself goes a moment
    // later.
    engine.StepSeconds(0.05);
    EXPECT_EQ(RewardClaim::Find(), nullptr);
    // A further second would bring out a second callback if the ignored tap had started another
    // claim.
    engine.StepSeconds(1);
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(RewardClaimTest, WithATimeOutTheClaimStartsByItselfAfterTheReveal) {
    ShowGems(1, 0.75f);
    WaitForTheReveal();
    const double revealed = engine::Time::TotalTime();
    const auto claimed = TimeWhen([] { return RewardClaim::Find()->isClaiming; });
    ASSERT_TRUE(claimed);
    // The time-out counts from the end of the fly-in, not from the call to Show.
    EXPECT_NEAR(*claimed - revealed, 0.75, 0.05);
    ASSERT_TRUE(TimeWhen([this] { return !closes.empty(); }));
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(RewardClaimTest, AnEmptyListClaimsOnTheFirstTapOrAfterTheTimeOut) {
    ShowGems(0);
    WaitForTheReveal();
    // A time-out of 0 means none: the overlay waits for a tap however long it takes.
    engine.StepSeconds(2);
    EXPECT_TRUE(callbacks.empty());
    ASSERT_TRUE(engine.Tap(OverlayPath));
    ASSERT_TRUE(TimeWhen([this] { return !closes.empty(); }));
    EXPECT_EQ(callbacks.size(), 1u);
    // Lets the first overlay go before the second is shown.
    engine.StepSeconds(0.1);

    ShowGems(0, 0.5f);
    // Both lists keep the entries of the first showing, so the second close brings the count to 2.
    ASSERT_TRUE(TimeWhen([this] { return closes.size() == 2; }));
    EXPECT_EQ(callbacks.size(), 2u);
}

TEST_F(RewardClaimTest, AKindWithoutAPictureShowsOnlyItsQuantity) {
    // The callback may be empty, and the false asks for no backdrop.
    RewardClaim::Show({GameItem(GameItemType::jackpot, 1500)}, {}, 0, false, 0);
    WaitForTheReveal();
    RewardClaim& claim = *RewardClaim::Find();
    engine::GameObject& pictures = *claim.itemInstances[0].root->FindChild("Pictures");
    // Goes through every picture the item has, so one left on by mistake is named in the failure.
    for (std::size_t i = 0; i < pictures.ChildCount(); ++i) {
        EXPECT_FALSE(pictures.Child(i)->ActiveSelf()) << pictures.Child(i)->Name();
    }
    EXPECT_EQ(engine.LabelText(std::string(OverlayPath) + "/Items/Item #0/Quantity"), "1,500");
    EXPECT_FALSE(claim.background->Enabled()) << "drawn without the backdrop when asked";
    EXPECT_TRUE(engine.Tap(OverlayPath)) << "yet it still takes the taps";
}

TEST_F(RewardClaimTest, TheOverlayCoversAnOpenPopupAndTakesItsTaps) {
    Popup* popup = PopupManager::CreatePopupFromName("PopupInfo");
    ASSERT_NE(popup, nullptr);
    PopupManager::Instance()->Show(popup);
    // Gives the popup time to open, so that the overlay is put over one already in place.
    engine.StepSeconds(1);
    ShowGems(1);
    WaitForTheReveal();
    EXPECT_TRUE(engine.Tap(OverlayPath));
    // The claim flag proves that the tap reached the overlay and not the popup beneath it.
    EXPECT_TRUE(RewardClaim::Find()->isClaiming);
}

}  // namespace
