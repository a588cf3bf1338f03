// A cast list scrolled to a named member.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "engine/ui/Geometry.h"
#include "game/core/widgets/AutofocusScroll.h"

namespace {

// A 1000-wide list in the middle of the canvas (x 40 to 1040), its content anchored at the
// list's left edge; rows 200 wide, 20 apart. Mia is there twice, first switched off.
constexpr const char* kCastList = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "AutofocusScroll", "fields": {"_scrollRectComponent": {"ref": "Cast"},
                                                        "_container": {"ref": "Cast/Content"}, "offsetX": 50}}],
  "children": [{"name": "Cast", "rect": {"sizeDelta": [1000, 400]},
    "components": [{"type": "ScrollView", "fields": {"content": {"ref": "Cast/Content"}, "horizontal": true,
                                                     "vertical": false, "movementType": "Unrestricted"}}],
    "children": [{"name": "Content",
      "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [0, 400]},
      "components": [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 20}},
                     {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}],
      "children": [{"name": "Anna", "rect": {"sizeDelta": [200, 300]}},
                   {"name": "joan", "rect": {"sizeDelta": [200, 300]}},
                   {"name": "Mia", "active": false, "rect": {"sizeDelta": [200, 300]}},
                   {"name": "mia", "rect": {"sizeDelta": [200, 300]}},
                   {"name": "Zoe", "rect": {"sizeDelta": [200, 300]}}]}]}]})";

class AutofocusScrollTest : public WidgetTest {
protected:
    // Members are initialised in the order they are declared, so screen must stay first: the two
    // references below are looked up in it.
    engine::GameObject& screen = Build(kCastList, &NewCanvas());
    AutofocusScroll& autofocus = *screen.GetComponent<AutofocusScroll>();
    engine::GameObject& content = *screen.FindChild("Cast/Content");

    float RowMiddle(const char* name) const {
        // Measured on the canvas, so it takes in both the place of the row in the content and how
        // far the content has been scrolled.
        const engine::draw::Rect r = engine::ui::CanvasRect(*content.FindChild(name));
        return r.x + r.width / 2;
    }
};

}  // namespace

TEST_F(AutofocusScrollTest, SlidesTheNamedRowToTheListsEdgePlusTheOffset) {
    // The layout group needs a frame to place the rows before they can be measured.
    engine.StepFrame();
    // The list starts at 40, Anna and the gap take 220, and half of joan's own width is 100, which
    // makes 360.
    EXPECT_FLOAT_EQ(RowMiddle("joan"), 40 + 220 + 100);

    // The name is matched without regard to case. Joan's middle lies 320 into the content and
    // should come to 50, so the content has to move by 50 - 320 = -270.
    autofocus.Focus("JOAN");
    engine.StepSeconds(0.1);
    EXPECT_LT(content.Rect().anchoredPosition.x, 0);
    EXPECT_GT(content.Rect().anchoredPosition.x, -270) << "a quarter-second slide, not a jump";

    // 0.3 seconds in all, so the slide has ended. The row's middle is then at 360 - 270 = 90.
    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(content.Rect().anchoredPosition.x, -270);
    EXPECT_FLOAT_EQ(content.Rect().anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(RowMiddle("joan"), 40 + 50);
}

TEST_F(AutofocusScrollTest, AnInactiveFirstMatchOrNoneLeavesTheList) {
    engine.StepFrame();
    // "Mia" and "MIA" both meet the switched-off row first, and the search does not go on to the
    // active "mia" behind it.
    for (const char* name : {"Mia", "MIA", "Nobody", ""}) {
        autofocus.Focus(name);
        engine.StepSeconds(0.5);
        EXPECT_EQ(content.Rect().anchoredPosition, (engine::Vector2{0, 0})) << name;
    }

    // The name is one that does scroll the list in the test above, so the missing container is
    // what keeps it still.
    autofocus._container = nullptr;
    autofocus.Focus("joan");
    engine.StepSeconds(0.5);
    EXPECT_EQ(content.Rect().anchoredPosition, (engine::Vector2{0, 0})) << "no list";
}
