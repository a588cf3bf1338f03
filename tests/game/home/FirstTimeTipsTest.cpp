// The four first-time tips: due strictly in order, each counted once when it is closed,
// the counter kept in the preference "FTUEPlayerPrefs".
#include <gtest/gtest.h>

#include "core/ui/PopupTest.h"
#include "engine/prefs/Preferences.h"
#include "game/home/FTUE.h"
#include "game/home/PopupFTUE.h"

namespace {

// Each test opens tips through PopupFTUE, lets the popup settle, closes it with the back key, and
// then compares the stored preference with what CheckFTUE answers. The counter holds the number of
// the last closed tip, so a tip is due when it is exactly one above it. Stored answers -1 for a
// key that was never written, which tells "no tip closed yet" apart from a stored 0.
class FirstTimeTipsTest : public PopupTest {
protected:
    static PopupFTUE* Front() { return dynamic_cast<PopupFTUE*>(PopupManager::Instance()->frontPopup.Get()); }
    static std::int64_t Stored() { return engine::prefs::Shared().GetInt(FTUE::FTUEPPrefs, -1); }
    // A failed assertion here leaves only this helper; the calling test goes on to its own
    // expectations.
    void ShowAndClose(int step) {
        ASSERT_TRUE(PopupFTUE::Show(step, {}));
        Settle();
        engine.PressBack();
        Settle();
    }
};

TEST_F(FirstTimeTipsTest, OnlyTheNextTipIsDue) {
    struct Case {
        int counter;
        int step;
        bool due;
    };
    // With the counter at 1 only tip 2 is due. Counter 4 with tip 5 shows the upper end: 5 is 4 +
    // 1, yet there is no fifth tip.
    for (const Case c : {Case{0, -1, false}, Case{0, 0, false}, Case{0, 1, true}, Case{0, 2, false},
                         Case{0, 5, false}, Case{1, -1, false}, Case{1, 0, false}, Case{1, 1, false},
                         Case{1, 2, true}, Case{1, 5, false}, Case{4, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << ", tip " << c.step);
        engine::prefs::Shared().SetInt(FTUE::FTUEPPrefs, c.counter);
        EXPECT_EQ(FTUE::CheckFTUE(c.step), c.due);
    }
}

TEST_F(FirstTimeTipsTest, TipsShowInOrderOnceEachAndTheCounterIsStored) {
    EXPECT_FALSE(FTUE::CheckFTUE(2)) << "a fresh install starts with tip 1";
    ASSERT_TRUE(FTUE::CheckFTUE(1));
    ASSERT_TRUE(PopupFTUE::Show(1, {}));
    Settle();
    ASSERT_TRUE(Front());
    EXPECT_EQ(engine.LabelText("PopupsUI/Canvas/PopupManager/PopupFTUE/Panel/Body"), App::T("FTUE_Step_01"));
    EXPECT_FALSE(FTUE::CheckFTUE(2)) << "not before tip 1 is closed";
    // Opening the tip has written nothing; only closing it does.
    EXPECT_EQ(Stored(), -1);

    engine.PressBack();  // the back key closes it, and that counts
    Settle();
    EXPECT_FALSE(Front());
    EXPECT_EQ(Stored(), 1);
    EXPECT_FALSE(FTUE::CheckFTUE(1));
    EXPECT_TRUE(FTUE::CheckFTUE(2));
    for (int step = 2; step <= 4; ++step) ShowAndClose(step);
    EXPECT_EQ(Stored(), 4);
    for (int step = 1; step <= 5; ++step) EXPECT_FALSE(FTUE::CheckFTUE(step)) << step;
}

TEST_F(FirstTimeTipsTest, ATipShownTwiceBeforeItIsClosedCountsOnce) {
    int closed = 0;
    ASSERT_TRUE(PopupFTUE::Show(1, [&] { ++closed; }));
    ASSERT_TRUE(PopupFTUE::Show(1, [&] { ++closed; }));
    Settle();
    // Two popups are waiting, so each needs its own back press.
    engine.PressBack();
    Settle();
    engine.PressBack();
    Settle();
    EXPECT_EQ(closed, 2) << "each caller hears its own tip close";
    // Both closes report tip 1, so the counter ends at 1, not 2.
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(FTUE::CheckFTUE(2)) << "tip 2 is not skipped";
}

TEST_F(FirstTimeTipsTest, TipZeroResetsTheCounterInMemoryOnlyAndAnOpenTipDoesNotCount) {
    ShowAndClose(1);
    EXPECT_EQ(PopupFTUE::Show(0, {}), nullptr);
    EXPECT_EQ(FTUE::currentStep, 0);
    EXPECT_EQ(Stored(), 1);
    // From the in-memory 0, only tip 1 would be due; tip 2 is due because the stored 1 is read
    // again.
    EXPECT_TRUE(FTUE::CheckFTUE(2)) << "the next check reloads the stored counter";

    ASSERT_TRUE(PopupFTUE::Show(2, {}));
    Settle();
    Relaunch();  // killed with the tip open
    EXPECT_TRUE(FTUE::CheckFTUE(2)) << "it shows again next time";
}

}  // namespace
