// Parallax followers: of a scroll view's content, and of another object.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "engine/core/Ref.h"
#include "engine/tween/Targets.h"
#include "engine/ui/ScrollView.h"
#include "game/core/widgets/Parallax.h"

namespace {

// A vertical list whose background runs from 0 down to -300 while the content scrolls
// from 0 up to 1000.
constexpr const char* kScrollingScreen = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [
    {"name": "Sky", "rect": {"anchoredPosition": [35, 80]},
     "components": [{"type": "ScrollParallax", "fields": {"scrollRect": {"ref": "List"}, "contentToFollow": {"ref": "List/Content"},
                                                          "minMaxPosition": [0, -300], "minMaxContentPos": [0, 1000]}}]},
    {"name": "List", "rect": {"sizeDelta": [1000, 1500]},
     "components": [{"type": "ScrollView", "fields": {"content": {"ref": "List/Content"}, "movementType": "Unrestricted"}}],
     "children": [{"name": "Content", "rect": {"sizeDelta": [1000, 3000]}}]}]})";

class ScrollParallaxTest : public WidgetTest {
protected:
    void SetUp() override { engine.StepFrame(); }  // started: listening to the list

    // Where the sky stands once the list has reported its content at y.
    engine::Vector2 SkyAt(float contentY) {
        screen.FindChild("List/Content")->Rect().anchoredPosition = {0, contentY};
        engine.StepFrame();
        return sky.Rect().anchoredPosition;
    }

    // Has to stay above sky: members are initialised in the order they are declared, and sky is
    // looked up in this screen.
    engine::GameObject& screen = Build(kScrollingScreen, &NewCanvas());
    engine::GameObject& sky = *screen.FindChild("Sky");
};

// A fixture of its own, so that the test of Parallax starts without the scrolling screen.
class ParallaxTest : public WidgetTest {};

}  // namespace

TEST_F(ScrollParallaxTest, FollowsTheContentBetweenItsEnds) {
    const struct {
        float contentY, skyY;
    } cases[] = {{500, -150}, {250, -75}, {1000, -300}, {2000, -300}, {-100, 0}, {0, 0}};
    // The sky moves in proportion: 250 of 1000 is a quarter of the way from 0 to -300, so -75.
    // Beyond the ends it is held, so 2000 gives -300 and -100 gives 0. Its x becomes 0 too,
    // although it starts at 35.
    for (const auto& c : cases) EXPECT_EQ(SkyAt(c.contentY), (engine::Vector2{0, c.skyY})) << c.contentY;
}

TEST_F(ScrollParallaxTest, AnEndAtZeroStaysANumber) {
    // Both ends at 0 make a range without width, where a plain division would give infinity, or no
    // number at all for 0 / 0. Content above 0 counts as past the far end (10 gives -300), content
    // at or below 0 as the near end.
    sky.GetComponent<ScrollParallax>()->minMaxContentPos = {0, 0};
    const struct { float contentY, skyY; } cases[] = {{10, -300}, {0, 0}, {-10, 0}};
    for (const auto& c : cases) EXPECT_EQ(SkyAt(c.contentY), (engine::Vector2{0, c.skyY})) << c.contentY;
}

TEST_F(ScrollParallaxTest, GoneTheListScrollsOn) {
    // Once the frame has freed the object, the sky member refers to nothing, so the rest of the
    // test goes through screen only. Moving the content then makes the list report to whoever
    // still listens.
    engine::Destroy(&sky);
    engine.StepFrame();  // freed
    screen.FindChild("List/Content")->Rect().anchoredPosition = {0, 400};
    engine.StepFrames(2);
    EXPECT_FALSE(screen.FindChild("Sky"));
}

TEST_F(ParallaxTest, ParallaxFollowsItsRootAtEveryFixedStep) {
    engine::GameObject& screen = Build(R"({
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "children": [{"name": "Stage"},
                   {"name": "Hills", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0]},
                    "components": [{"type": "Parallax", "fields": {"zero": [100, 50, 4], "scale": [0.5, 0.25],
                                                                   "offset": [10, 20], "pos": [0, 0, 7]}}]}]})",
                                       &NewCanvas());
    engine::GameObject& stage = *screen.FindChild("Stage");
    engine::GameObject& hills = *screen.FindChild("Hills");
    auto& parallax = *hills.GetComponent<Parallax>();
    // A marker that differs from what the fields would work out, so any move by Parallax would
    // show.
    hills.Rect().anchoredPosition = {3, 3};
    engine.StepSeconds(0.1);
    EXPECT_EQ(hills.Rect().anchoredPosition, (engine::Vector2{3, 3})) << "no root: it stays";

    parallax.SetRoot(&stage);
    engine::SetLocalPosition(stage, {300, 250});
    engine.StepSeconds(0.1);
    // The root's position less zero: 300 - 100 = 200, 250 - 50 = 200 and 0 - 4 = -4.
    EXPECT_EQ(parallax.delta, (engine::Vector3{200, 200, -4}));
    // The offset plus delta times scale: 10 + 200 * 0.5 = 110 and 20 + 200 * 0.25 = 70. The z of 7
    // is kept as it was.
    EXPECT_EQ(parallax.pos, (engine::Vector3{110, 70, 7}));
    EXPECT_EQ(engine::LocalPosition(hills), (engine::Vector2{110, 70}));

    // Nobody tells the follower: SetRoot is not called again, so it has to notice by itself that
    // its root is gone. The marker position is put back to show any further move.
    engine::Destroy(&stage);
    hills.Rect().anchoredPosition = {3, 3};
    engine.StepSeconds(0.1);
    EXPECT_EQ(hills.Rect().anchoredPosition, (engine::Vector2{3, 3})) << "its root gone";
}
