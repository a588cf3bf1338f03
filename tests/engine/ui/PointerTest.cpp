/*
 * Feeds window events through the input queue and checks which objects hear the press, the release
 * and the click. Events are either posted by hand or made by the engine's Tap and Drag helpers.
 * Listeners write to one shared log, which TakeLog empties, so each check sees just what happened
 * since the one before.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;
using testing::ElementsAre;

namespace uitest {
namespace {

// Queues one event. The tests see its effect after the next StepFrame, so several posts can fall
// into the same frame.
void Post(engine::draw::WindowEventKind kind, Vector2 at) {
    engine::draw::WindowEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    engine::Input::Post(e);
}

// Two listening panels side by side: x below 500 is Left, and 500 to 1000 is Right.
class Pointer : public UiTest {
protected:
    Pointer() {
        layer = Layer("Layer");
        Panel(layer, "Left", 0, 0, 500, 500)->AddComponent<Listener>();
        Panel(layer, "Right", 500, 0, 500, 500)->AddComponent<Listener>();
        engine.StepFrame();
    }
    GameObject* layer;
};

TEST_F(Pointer, AClickNeedsTheReleaseOverWhatWasPressed) {
    // Down on Left, up over Right, all within one frame. Right hears nothing and nobody gets a
    // click.
    Post(engine::draw::WindowEventKind::PointerDown, {100, 100});
    Post(engine::draw::WindowEventKind::PointerMove, {700, 100});
    Post(engine::draw::WindowEventKind::PointerUp, {700, 100});
    engine.StepFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Left.Down", "Left.Up"))
        << "the press hears its release, elsewhere too";

    Post(engine::draw::WindowEventKind::PointerUp, {100, 100});
    engine.StepFrame();
    EXPECT_THAT(TakeLog(), testing::IsEmpty()) << "a release without a press";
}

TEST_F(Pointer, HandlersAreFoundFromThePartThatWasHitUpwards) {
    // The icon takes the hit but has no handler yet, so the calls go to its parent, Left.
    GameObject* icon = Panel(layer->FindChild("Left"), "Icon", 10, 10, 50, 50);
    EXPECT_TRUE(engine.Tap("Layer/Left/Icon"));
    EXPECT_THAT(TakeLog(), ElementsAre("Left.Down", "Left.Up", "Left.Click"));
    icon->AddComponent<Listener>();
    engine.Tap("Layer/Left/Icon");
    EXPECT_THAT(TakeLog(), ElementsAre("Icon.Down", "Icon.Up", "Icon.Click")) << "the nearest wins";
}

TEST_F(Pointer, DraggingAListReleasesTheButtonPressedInItWithoutAClick) {
    GameObject* view = Panel(layer, "List", 0, 600, 1080, 800);
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollView>();
    GameObject* content = Box(view, "Content", 0, 0, 1080, 3000);
    scroll->content = content;
    GameObject* row = Panel(content, "Row", 0, 0, 1080, 200);
    auto* button = row->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    engine.StepFrame();

    engine.Drag("Layer/List/Content/Row", {0, -10});  // below the drag threshold
    EXPECT_EQ(clicks, 1);
    // anchoredPosition.y grows upwards, so a drag with negative y, up the screen, makes it larger.
    EXPECT_EQ(content->Rect().anchoredPosition.y, 0);

    engine.Drag("Layer/List/Content/Row", {0, -300});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_GT(content->Rect().anchoredPosition.y, 250) << "the list moved with the pointer";
}

}  // namespace
}  // namespace uitest
