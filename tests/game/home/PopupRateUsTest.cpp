// The dormant rate prompt: never due, and its buttons as built.
#include <gtest/gtest.h>

#include "core/ui/PopupTest.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/save/Game.h"
#include "game/home/PopupRateUs.h"

namespace {

// Shows the prompt directly and feeds button tags to its handler, letting the popup settle after
// each step. The counter grows when the popup calls back on hiding, which tells a change of panel
// from a real closing.
class PopupRateUsTest : public PopupTest {
protected:
    PopupRateUs& Open() {
        PopupRateUs* popup = PopupRateUs::Show([this] { ++hidden; });
        EXPECT_TRUE(popup);
        Settle();
        return *popup;
    }
    int hidden = 0;
};

TEST_F(PopupRateUsTest, ThePromptIsNeverDue) {
    EXPECT_FALSE(PopupRateUs::ShouldBeShown());
}

// Only the second refusal marks the prompt as seen. The first swaps the panels and leaves the
// popup open.
TEST_F(PopupRateUsTest, TheFirstNoAsksAgainAndTheSecondClosesForGood) {
    PopupRateUs& popup = Open();
    EXPECT_TRUE(popup.subpanel1->Owner().ActiveSelf());
    EXPECT_FALSE(popup.subpanel2->Owner().ActiveSelf());
    popup.OnPopupPanelButtonClick("no", nullptr);
    Settle();
    EXPECT_FALSE(popup.subpanel1->Owner().ActiveSelf());
    EXPECT_TRUE(popup.subpanel2->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(popup.subpanel2->alpha, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(App::Game()->RateUsPopupSeen());
    popup.OnPopupPanelButtonClick("no", nullptr);
    Settle();
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(App::Game()->RateUsPopupSeen());
}

TEST_F(PopupRateUsTest, AnyOtherTagCountsOneMoreShowing) {
    // Each round opens a new popup, so a count that reaches 2 must have been kept in the
    // preferences.
    for (int shown = 1; shown <= 2; ++shown) {
        Open().OnPopupPanelButtonClick("close", nullptr);
        Settle();
        EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Rate_us_Times_Shown", 0), shown);
    }
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(App::Game()->RateUsPopupSeen());
}

}  // namespace
