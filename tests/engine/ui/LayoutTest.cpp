/*
 * Checks the canvas rectangles that anchors, pivots, scale and the layout groups produce. Each
 * test builds a small tree in code, runs a layout pass where groups are involved, and compares the
 * resolved rectangles with sums worked out by hand. The canvas is 1080 x 1920 with y growing
 * downwards, while anchoredPosition grows upwards. A changed group or size shows in its children
 * after a rebuild, either a forced one or the one in a frame step.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"

using engine::GameObject;
using engine::ui::CanvasRect;
using namespace engine::ui;

namespace uitest {
namespace {

using Layout = UiTest;

// Compares the resolved canvas rectangle, not the object's own fields, and adds the object's name
// to a failure, since one test checks several objects.
void ExpectRect(const GameObject& o, float x, float y, float width, float height) {
    const engine::draw::Rect r = CanvasRect(o);
    EXPECT_FLOAT_EQ(r.x, x) << o.Name();
    EXPECT_FLOAT_EQ(r.y, y) << o.Name();
    EXPECT_FLOAT_EQ(r.width, width) << o.Name();
    EXPECT_FLOAT_EQ(r.height, height) << o.Name();
}

TEST_F(Layout, RectanglesResolveByAnchorsPivotPositionAndScale) {
    GameObject* layer = Layer("Layer");
    layer->Rect().sizeDelta = {10, 10};  // a root canvas fills the screen whatever it says
    GameObject* panel = GameObject::Create("Panel", layer);  // centred, 100 x 100
    // The middle of the canvas is (540, 960), so half of 100 off each gives 490 and 910. The
    // layer's sizeDelta of 10 x 10 has no part in it.
    ExpectRect(*panel, 490, 910, 100, 100);

    GameObject* stretched = GameObject::Create("Stretched", panel);
    auto& r = stretched->Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0.5f};  // the lower half
    r.sizeDelta = {-20, 0};
    // Its anchors span 100 x 50 of the panel, and sizeDelta is added to that: 100 - 20 = 80 wide.
    // The missing 20 is split evenly by the centred pivot, so x is 490 + 10.
    ExpectRect(*stretched, 500, 960, 80, 50);

    panel->Rect().localScale = {2, 2, 1};  // about its pivot, the middle
    ExpectRect(*panel, 440, 860, 200, 200);
    // The parent's scale reaches the child's inset too: 10 units become 20 pixels, so x is 440 +
    // 20 and the width 200 - 40.
    ExpectRect(*stretched, 460, 960, 160, 100);

    r.pivot = {0, 1};
    r.anchoredPosition = {5, 10};
    EXPECT_FLOAT_EQ(CanvasRect(*stretched).x, 440 + 2 * 5) << "from the parent's left edge, 5 units right";
    EXPECT_FLOAT_EQ(CanvasRect(*stretched).y, 860 + 100 - 2 * 10) << "the top 10 units above the middle";
}

TEST_F(Layout, AVerticalGroupStacksItsChildrenInsideItsPadding) {
    // The group's own corner is off the origin, so a child placed from the canvas corner by
    // mistake would fail the checks.
    GameObject* column = Box(Layer("Layer"), "Column", 100, 100, 600, 1000);
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom, as the sums below show: children start at 100 + 10 and 100 + 30,
    // and are 600 - 10 - 20 = 570 wide.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    group->controlChildWidth = true;
    group->forceExpandWidth = true;
    GameObject* a = Box(column, "A", 0, 0, 50, 100);
    GameObject* b = Box(column, "B", 0, 0, 50, 200);
    GameObject* hidden = Box(column, "Hidden", 0, 0, 50, 200);
    // An inactive child takes neither room nor spacing: C follows B directly, at 235 + 200 + 5 =
    // 440.
    hidden->SetActive(false);
    GameObject* free = Box(column, "Free", 0, 0, 50, 50);
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* c = Box(column, "C", 0, 0, 50, 100);
    LayoutRebuilder::ForceRebuild(*column);

    ExpectRect(*a, 110, 130, 570, 100);
    ExpectRect(*b, 110, 235, 570, 200);
    ExpectRect(*c, 110, 440, 570, 100);
    // An ignored child keeps its own place and size, and C after it is not pushed down.
    ExpectRect(*free, 100, 100, 50, 50);
    // Axis 1 is the vertical one. The sum holds both paddings, the three children that take part
    // and the two gaps between them, 480 in all.
    EXPECT_FLOAT_EQ(group->PreferredSize(1, *std::make_unique<LayoutContext>()),
                    30 + 100 + 5 + 200 + 5 + 100 + 40);

    group->childAlignment = Alignment::LowerRight;
    group->forceExpandWidth = false;
    group->controlChildWidth = false;
    // The first rebuild left C 570 wide. With width control off the group takes the size it finds,
    // so the 50 has to be put back by hand.
    c->Rect().sizeDelta.x = 50;
    LayoutRebuilder::ForceRebuild(*column);
    // The stack now ends at the bottom padding, 1100 - 40 = 1060, which puts C's top at 960.
    ExpectRect(*c, 100 + 600 - 20 - 50, 100 + 1000 - 40 - 100, 50, 100);
}

TEST_F(Layout, AHorizontalGroupSharesWhatIsLeftByFlexibility) {
    GameObject* row = Box(Layer("Layer"), "Row", 0, 0, 1000, 100);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->controlChildWidth = group->controlChildHeight = true;
    GameObject* fixed = Box(row, "Fixed", 0, 0, 100, 10);
    auto* one = Box(row, "One", 0, 0, 100, 10)->AddComponent<LayoutElement>();
    one->flexibleWidth = 1;
    auto* three = Box(row, "Three", 0, 0, 100, 10)->AddComponent<LayoutElement>();
    three->flexibleWidth = 3;
    three->preferredHeight = 60;
    // Three preferred widths of 100 leave 700 of the 1000. Split 1 to 3 that is 175 and 525, so
    // the widths are 100, 275 and 625 and fill the row exactly.
    LayoutRebuilder::ForceRebuild(*row);

    // No flexibility means no share of the rest. The height stays 10 as well, although the row is
    // 100 high and the group controls it.
    ExpectRect(*fixed, 0, 0, 100, 10);
    ExpectRect(one->Owner(), 100, 0, 100 + 700 * 0.25f, 10);
    ExpectRect(three->Owner(), 375, 0, 100 + 700 * 0.75f, 60);
}

TEST_F(Layout, AGridFillsRowsOfFixedCellsAndAFitterGrowsToIt) {
    GameObject* grid = Box(Layer("Layer"), "Grid", 0, 0, 1000, 10);
    auto* group = grid->AddComponent<GridLayoutGroup>();
    group->cellSize = {200, 100};
    group->spacing = {10, 20};
    group->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    group->constraintCount = 3;
    group->childAlignment = Alignment::UpperCenter;
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    std::vector<GameObject*> cells;
    // The 1 x 1 size is a throwaway, as the grid gives its children the cell size. Seven cells in
    // three columns make three rows, the last holding one cell.
    for (int i = 0; i < 7; ++i) cells.push_back(Box(grid, "Cell" + std::to_string(i), 0, 0, 1, 1));
    engine.StepFrame();  // the render step rebuilds every layout

    // The full row of 620 is centred, not the cells of each row by themselves: left is 190, and
    // the lone cell 6 starts there too.
    const float left = (1000 - (3 * 200 + 2 * 10)) / 2.0f;
    ExpectRect(*cells[0], left, 0, 200, 100);
    // Index 4 is row 1, column 1: one cell and gap across (200 + 10) and one down (100 + 20).
    ExpectRect(*cells[4], left + 210, 120, 200, 100);
    ExpectRect(*cells[6], left, 240, 200, 100);
    EXPECT_FLOAT_EQ(CanvasRect(*grid).height, 3 * 100 + 2 * 20);
}

TEST_F(Layout, AWrappedLabelIsAsTallAsItsTextAtTheWidthItWasGiven) {
    GameObject* column = Box(Layer("Layer"), "Column", 0, 0, 400, 10);
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->controlChildWidth = group->controlChildHeight = group->forceExpandWidth = true;
    column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    // The label starts 10 wide. Its height must be measured at the 400 the group gives it, or the
    // text would wrap far too often.
    auto* label = Box(column, "Text", 0, 0, 10, 10)->AddComponent<Label>();
    label->text = "one line";
    LayoutRebuilder::ForceRebuild(*column);
    const float oneLine = CanvasRect(*column).height;
    EXPECT_GT(oneLine, 30);

    label->text = "a much longer text that cannot fit on one line of four hundred pixels";
    LayoutRebuilder::ForceRebuild(*column);
    EXPECT_FLOAT_EQ(CanvasRect(label->Owner()).width, 400);
    // More than 2.5 single lines means that the text wrapped to at least three, and that the
    // fitter passed the new height on to the column.
    EXPECT_GT(CanvasRect(*column).height, 2.5f * oneLine);
}

}  // namespace
}  // namespace uitest
