// The safe-area panel: screen sizes and safe areas to anchors, and when it refreshes.
#include <gtest/gtest.h>

#include <string>

#include "WidgetTest.h"
#include "engine/device/Screen.h"
#include "game/core/widgets/SafeAreaPadding.h"

namespace {

// Gives the engine a screen size and a safe area, lets the panel lay itself out and compares its
// anchors with the safe area's edges as fractions of the screen. Panels start at the marker
// anchors defined here, and Untouch puts these back, so that a panel left alone can be told from
// one laid out again. The second test uses this to find out which events cause a refresh: a
// switch-on or a changed safe area, but not the mere passing of time.
const engine::Vector2 kUntouchedMin{0.1f, 0.2f}, kUntouchedMax{0.3f, 0.4f};

class SafeAreaPaddingTest : public WidgetTest {
protected:
    // A full-screen panel, switched on now.
    SafeAreaPadding& NewPanel() {
        // These anchors repeat kUntouchedMin and kUntouchedMax and have to stay equal to them, or
        // the cases that leave the panel alone fail.
        engine::GameObject& panel = Build(R"({"rect": {"anchorMin": [0.1, 0.2], "anchorMax": [0.3, 0.4]},
                                              "components": [{"type": "SafeAreaPadding"}]})",
                                          &NewCanvas());
        return *panel.GetComponent<SafeAreaPadding>();
    }
    static void Untouch(SafeAreaPadding& padding) {
        padding.Owner().Rect().anchorMin = kUntouchedMin;
        padding.Owner().Rect().anchorMax = kUntouchedMax;
    }
};

void ExpectAnchors(const engine::GameObject& panel, engine::Vector2 min, engine::Vector2 max,
                   const std::string& where) {
    // The anchors come from divisions, so the comparison allows for rounding in the last digits.
    EXPECT_FLOAT_EQ(panel.Rect().anchorMin.x, min.x) << where;
    EXPECT_FLOAT_EQ(panel.Rect().anchorMin.y, min.y) << where;
    EXPECT_FLOAT_EQ(panel.Rect().anchorMax.x, max.x) << where;
    EXPECT_FLOAT_EQ(panel.Rect().anchorMax.y, max.y) << where;
}

}  // namespace

TEST_F(SafeAreaPaddingTest, AnchorsFromScreenAndSafeArea) {
    struct Case {
        const char* what;
        int width, height;
        engine::device::SafeArea area;
        engine::Vector2 min, max;
    };
    // Bottom insets of 40 and 50 are kept, while those from 63 up are raised by a quarter: 100
    // becomes 125 and 102 becomes 127.5. The height stays, so the top edge moves up as well: 125 +
    // 1700 = 1825 of 1920. Side insets are not raised: 132 stays 132.
    const Case cases[] = {
        {"the whole screen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {"bottom inset 40, unchanged", 1080, 1920, {0, 40, 1080, 1800}, {0, 40 / 1920.f}, {1, 1840 / 1920.f}},
        {"bottom inset 50, unchanged", 1080, 1920, {0, 50, 1080, 1800}, {0, 50 / 1920.f}, {1, 1850 / 1920.f}},
        {"bottom inset 100 starts at 125, same height",
         1080,
         1920,
         {0, 100, 1080, 1700},
         {0, 125 / 1920.f},
         {1, 1825 / 1920.f}},
        {"notch and home bar", 1170, 2532, {0, 102, 1170, 2361}, {0, 127.5f / 2532}, {1, 2488.5f / 2532}},
        {"landscape side insets",
         2532,
         1170,
         {132, 63, 2268, 1107},
         {132 / 2532.f, 78.75f / 1170},
         {2400 / 2532.f, 1185.75f / 1170}},
        {"a negative inset leaves the panel", 1080, 1920, {-10, 0, 1090, 1920}, kUntouchedMin, kUntouchedMax},
        {"no screen leaves the panel", 0, 0, {0, 0, 100, 100}, kUntouchedMin, kUntouchedMax},
    };
    for (const Case& c : cases) {
        // Size and area are set before the panel exists, so that its first refresh already sees
        // both.
        engine.SetScreenSize(c.width, c.height);
        engine.SetSafeArea(c.area.x, c.area.y, c.area.width, c.area.height);
        SafeAreaPadding& padding = NewPanel();
        engine.StepFrame();
        ExpectAnchors(padding.Owner(), c.min, c.max, c.what);
        EXPECT_EQ(padding.safeArea, c.area) << c.what << ": stored as the device gives it";
        engine::Destroy(&padding.Owner().Root());
    }
}

TEST_F(SafeAreaPaddingTest, RefreshesOnEverySwitchOnAndOnlyWhenTheSafeAreaChanges) {
    engine.SetSafeArea(0, 100, 1080, 1700);
    SafeAreaPadding& padding = NewPanel();
    engine.StepFrame();
    ExpectAnchors(padding.Owner(), {0, 125 / 1920.f}, {1, 1825 / 1920.f}, "first frame");

    // A refresh would write the same anchors again and go unseen; with the markers in place it
    // would show.
    Untouch(padding);
    engine.StepSeconds(1);
    ExpectAnchors(padding.Owner(), kUntouchedMin, kUntouchedMax, "the same safe area: fixed steps leave it");

    // Off and on without a frame between them still counts as a switch-on, and refreshes although
    // the safe area is the same.
    padding.Owner().SetActive(false);
    padding.Owner().SetActive(true);
    engine.StepFrame();
    ExpectAnchors(padding.Owner(), {0, 125 / 1920.f}, {1, 1825 / 1920.f}, "switched on again");

    engine.SetSafeArea(0, 40, 1080, 1800);  // the system bars change
    // Runs fixed steps, in which the panel notices the changed area without being switched.
    engine.StepSeconds(0.1);
    ExpectAnchors(padding.Owner(), {0, 40 / 1920.f}, {1, 1840 / 1920.f}, "a new safe area");

    padding.Owner().SetActive(false);
    // Changed while the panel is off, so the anchors for the inset of 40 have to stay.
    engine.SetSafeArea(0, 0, 1080, 1920);
    engine.StepSeconds(0.1);
    ExpectAnchors(padding.Owner(), {0, 40 / 1920.f}, {1, 1840 / 1920.f}, "nothing while switched off");
}
