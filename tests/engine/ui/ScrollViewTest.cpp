/*
 * Drives a scroll view by its normalised position and by dragging, and checks where the content's
 * top lands on the canvas. The fixture builds the list, lets the layout settle and then clears the
 * recorded reports. A test therefore starts at the top with no reports, and counts those from its
 * own moves.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"

using engine::GameObject;
using namespace engine::ui;

namespace uitest {
namespace {

// A vertical list of 20 rows of 100 in an 800 high viewport, its content grown by a fitter
// from the top (the content's pivot), as a scroll view is usually built.
class Scrolling : public UiTest {
protected:
    Scrolling() {
        GameObject* view = Panel(Layer("Layer"), "List", 0, 200, 1080, 800);
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollView>();
        content = Box(view, "Content", 0, 0, 1080, 0);
        // Rows keep their own height of 100, which the fitter adds up to 2000.
        content->AddComponent<VerticalLayoutGroup>()->controlChildHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
        for (int i = 0; i < 20; ++i) Panel(content, "Row" + std::to_string(i), 0, 0, 1080, 100);
        scroll->content = content;
        scroll->onValueChanged.Subscribe([this](engine::Vector2 at) { reported.push_back(at.y); });
        engine.StepFrames(2);
        reported.clear();  // the content growing to its rows moved the position
    }
    float Top() const { return CanvasRect(*content).y; }

    ScrollView* scroll;
    GameObject* content;
    std::vector<float> reported;
};

TEST_F(Scrolling, TheNormalisedPositionRunsFromOneAtTheTopToZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(CanvasRect(*content).height, 2000);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

    scroll->SetVerticalNormalizedPosition(0);
    // The content can move 2000 - 800 = 1200, so position 0 puts its top at -1000.
    EXPECT_FLOAT_EQ(Top(), 200 - 1200) << "the last row's bottom at the viewport's bottom";
    scroll->SetVerticalNormalizedPosition(0.25f);
    // A quarter from the bottom is three quarters of 1200 from the top, which is 900.
    EXPECT_FLOAT_EQ(Top(), 200 - 900);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
    engine.StepFrame();
    // Two positions were set before this frame, and just the last one is reported.
    EXPECT_THAT(reported, testing::ElementsAre(0.25f)) << "once per frame in which it moved";
    engine.StepFrame();
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(Scrolling, ADragMovesTheContentAndItGlidesOnUntilItStops) {
    engine.Drag("Layer/List/Content/Row3", {0, -400}, 4);
    const float afterDrag = Top();
    EXPECT_LT(afterDrag, 200 - 300);
    // Velocity counts upwards as positive, while Top() falls as the content rises.
    EXPECT_GT(scroll->Velocity().y, 0) << "still moving up";
    engine.StepSeconds(0.2);
    EXPECT_LT(Top(), afterDrag) << "inertia";
    engine.StepSeconds(5);
    // Speed that merely decays would leave a small rest, so the glide has to be cut off to exactly
    // zero.
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    EXPECT_FALSE(reported.empty());
    EXPECT_LT(reported.back(), 1);
}

TEST_F(Scrolling, PastTheEndElasticSpringsBackAndClampedStops) {
    engine.Drag("Layer/List/Content/Row3", {0, 300}, 3);  // down, past the top
    EXPECT_GT(Top(), 200) << "stretched past the top";
    EXPECT_LT(Top(), 200 + 300) << "but less than the pointer moved";
    engine.StepSeconds(1);
    EXPECT_FLOAT_EQ(Top(), 200);

    scroll->movementType = ScrollView::Movement::Clamped;
    engine.Drag("Layer/List/Content/Row3", {0, 300}, 3);
    // Clamped holds at once, checked with no time given for springing back.
    EXPECT_FLOAT_EQ(Top(), 200);
    // Far more than the 1200 there is to scroll, so the content stops with its last row at the
    // bottom.
    engine.Drag("Layer/List/Content/Row3", {0, -5000}, 3);
    engine.StepSeconds(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace uitest
