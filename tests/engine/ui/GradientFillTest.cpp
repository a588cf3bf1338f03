// The two-colour gradient fill and its one-shot shine.
#include <gmock/gmock.h>

#include "UiTestSupport.h"

using engine::Color;
using namespace engine::ui;
namespace draw = engine::draw;

namespace uitest {
namespace {

using GradientFillTest = UiTest;

TEST_F(GradientFillTest, TheRectangleRunsFromTheLeftColourToTheRightTintedByItsOwn) {
    auto* layer = Layer("Layer");
    auto* fill = Box(layer, "Fill", 100, 200, 400, 50)->AddComponent<GradientFill>();
    fill->SetColors(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    fill->color = Color{1, 1, 1, 0.5f};
    engine.StepFrame();

    // The fill is one mesh of four corners: x runs from 100 to 100 + 400 = 500 and y ends at 200 +
    // 50 = 250.
    const auto meshes = All<draw::TrianglesCommand>(Display::LastFrame());
    ASSERT_EQ(meshes.size(), 1U) << "no shine before it is played";
    const draw::Mesh& mesh = *meshes[0].mesh;
    ASSERT_EQ(mesh.vertices.size(), 4U);
    EXPECT_EQ(mesh.vertices[0].position.x, 100);
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(mesh.vertices[2].position.x, 500);
    EXPECT_EQ(mesh.vertices[3].position.y, 250);
    EXPECT_EQ(mesh.vertices[3].color, (Color{0, 0, 1, 1}));
    // The element's own colour travels as a tint beside the mesh and leaves the two gradient
    // colours in the vertices as they were set.
    EXPECT_EQ(meshes[0].tint, (Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(fill->takesTaps);
}

TEST_F(GradientFillTest, TheShineCrossesOnceInsideTheRectangleAndEnds) {
    auto* layer = Layer("Layer");
    auto* fill = Box(layer, "Fill", 0, 0, 1000, 50)->AddComponent<GradientFill>();
    fill->shineDuration = 0.5f;
    fill->PlayShine();
    std::vector<float> centres;
    while (fill->IsShining()) {
        engine.StepFrame();
        const auto& commands = Display::LastFrame();
        const auto meshes = All<draw::TrianglesCommand>(commands);
        // The shine is a second mesh after the fill. The frame in which it ends may draw the fill
        // alone, and reading meshes[1] then would run off the end.
        if (meshes.size() < 2) break;
        EXPECT_EQ(All<draw::PushClipCommand>(commands).size(), 1U);
        centres.push_back(meshes[1].mesh->vertices[2].position.x);
    }
    EXPECT_FALSE(fill->IsShining());
    // Half a second gives about 30 frames; the assertion also guards front() and back() against an
    // empty list.
    ASSERT_GT(centres.size(), 10U);
    EXPECT_TRUE(std::is_sorted(centres.begin(), centres.end())) << "left to right";
    // With the two checks below, this shows a single crossing: a second pass would jump back to
    // the left and break the order.
    EXPECT_LT(centres.front(), 100);
    EXPECT_GT(centres.back(), 900);
    engine.StepFrame();
    EXPECT_EQ(All<draw::TrianglesCommand>(Display::LastFrame()).size(), 1U) << "one shot";
}

}  // namespace
}  // namespace uitest
