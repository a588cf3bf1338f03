// The shadow effect: the shaded graphic drawn once more beneath it, moved and recoloured.
#include <gmock/gmock.h>

#include "UiTestSupport.h"

using engine::Color;
using namespace engine::ui;
namespace draw = engine::draw;

namespace uitest {
namespace {

using ShadowTest = UiTest;

// The shadow is added before the image it shades, so the component order here is also the drawing
// order expected below.
TEST_F(ShadowTest, AnImagesShadowIsDrawnFirstMovedByItsOffsetInItsColourFadedWithTheImage) {
    auto* layer = Layer("Layer");
    auto* box = Box(layer, "Icon", 100, 200, 80, 60);
    auto* shadow = box->AddComponent<Shadow>();
    shadow->color = Color{0, 0, 0, 0.5f};
    // The distance has y upwards and the canvas y downwards, so -6 moves the shadow from 200 to
    // 206.
    shadow->effectDistance = {4, -6};  // right and down
    box->AddComponent<Image>()->color = Color{1, 0, 0, 0.8f};
    engine.StepFrame();

    const auto rects = All<draw::RectCommand>(Display::LastFrame());
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].rect, (draw::Rect{104, 206, 80, 60}));
    // The shadow's alpha is multiplied by the image's: 0.5 * 0.8 = 0.4.
    EXPECT_EQ(rects[0].color, (Color{0, 0, 0, 0.4f}));
    EXPECT_EQ(rects[1].rect, (draw::Rect{100, 200, 80, 60}));
    EXPECT_EQ(rects[1].color, (Color{1, 0, 0, 0.8f})) << "the image keeps its own colour";
    EXPECT_FALSE(shadow->takesTaps);
}

TEST_F(ShadowTest, ALabelsShadowRepeatsItsTextAndAShadowWithNothingToShadeDrawsNothing) {
    auto* layer = Layer("Layer");
    auto* box = Box(layer, "Tab", 0, 0, 300, 80);
    box->AddComponent<Shadow>()->color = Color{0, 0, 0, 1};
    box->AddComponent<Label>()->text = "Home";
    // This box has a Shadow but no graphic, so it must add no command to the frame.
    Box(layer, "Alone", 0, 100, 50, 50)->AddComponent<Shadow>();
    engine.StepFrame();

    const auto texts = All<draw::TextCommand>(Display::LastFrame());
    ASSERT_EQ(texts.size(), 2u);
    // No effectDistance was set here, so this also pins the default: one pixel right and one down.
    EXPECT_EQ(texts[0].rect.x, texts[1].rect.x + 1);
    EXPECT_EQ(texts[0].rect.y, texts[1].rect.y + 1);
    EXPECT_TRUE(All<draw::RectCommand>(Display::LastFrame()).empty());
}

}  // namespace
}  // namespace uitest
