// The UI as animation sees it: tweens fade widgets and move rectangles in their parent's
// space; particle emitters are drawn where their object is.
#include <gmock/gmock.h>

#include <variant>

#include "UiTestSupport.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/tween/Tween.h"

using engine::GameObject;
using namespace engine::ui;

namespace uitest {
namespace {

using AnimatedUi = UiTest;

// The three targets keep their alpha in different places: an image and a label in their colour, a
// group in a field of its own. The same fade call has to reach both kinds.
TEST_F(AnimatedUi, TweensFadeImagesLabelsAndGroups) {
    GameObject* layer = Layer("Layer");
    auto* image = Panel(layer, "Panel", 0, 0, 100, 100)->GetComponent<Image>();
    auto* label = Box(layer, "Text", 0, 0, 100, 100)->AddComponent<Label>();
    auto* group = layer->AddComponent<CanvasGroup>();
    engine::tween::Fade(*image, 0, 0.2f);
    engine::tween::Tint(*label, engine::Color{1, 0, 0, 1}, 0.2f);
    engine::tween::Fade(*group, 0.5f, 0.2f);
    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_EQ(label->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

TEST_F(AnimatedUi, ALocalMoveIsMeasuredFromTheParentsPivot) {
    GameObject* panel = GameObject::Create("Panel", Layer("Layer"));  // centred, 100 x 100
    GameObject* corner = GameObject::Create("Corner", panel);
    corner->Rect().anchorMin = corner->Rect().anchorMax = {1, 1};  // the panel's top-right corner
    // The anchor lies 50 right and 50 up from the panel's centre, so local (0, 0) is anchored
    // (-50, -50).
    engine::tween::MoveLocal(*corner, {0, 0}, 0.1f);
    engine.StepSeconds(0.1);
    EXPECT_EQ(corner->Rect().anchoredPosition, (engine::Vector2{-50, -50}));
    // The canvas is 1080 x 1920 with its middle at (540, 960); half of 100 off each gives 490 and
    // 910.
    EXPECT_EQ(CanvasRect(*corner), (engine::draw::Rect{490, 910, 100, 100}))
        << "centred on the panel's middle";
}

TEST_F(AnimatedUi, ParticlesAreDrawnAroundTheirEmittersPivot) {
    GameObject* spot = Box(Layer("Layer"), "Spot", 200, 300, 0, 0);
    spot->SetActive(false);  // plays when switched on
    auto* emitter = spot->AddComponent<engine::ParticleEmitter>();
    emitter->burst = 3;
    // No speed, and equal start and end values, keep the result independent of how old the
    // particles are when the frame is drawn.
    emitter->speedMin = emitter->speedMax = 0;
    emitter->sizeStart = emitter->sizeEnd = 10;
    emitter->colorStart = emitter->colorEnd = {0, 1, 0, 1};
    spot->Rect().localScale = {2, 2, 1};
    spot->SetActive(true);
    engine.StepFrame();
    std::vector<engine::draw::RectCommand> squares;
    for (const auto& c : Display::LastFrame().Commands()) {
        if (const auto* r = std::get_if<engine::draw::RectCommand>(&c)) squares.push_back(*r);
    }
    ASSERT_EQ(squares.size(), 3u);
    // Size 10 at object scale 2 is 20, centred on (200, 300), so the corner is at 190, 290.
    EXPECT_EQ(squares[0].rect, (engine::draw::Rect{190, 290, 20, 20}));
    EXPECT_EQ(squares[0].color, (engine::Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace uitest
