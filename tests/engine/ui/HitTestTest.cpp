/*
 * Checks which element receives a tap when layers, groups, siblings and masks overlap. Taps go by
 * the path of an element but land at its position, so whatever lies on top there takes them; the
 * return value tells whether the named element was reached. The log of the listeners shows who got
 * the events instead. Tests that are not about the overlay switch its camera off first, since it
 * would otherwise take every tap.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"

using engine::GameObject;
using engine::ui::EventSystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace uitest {
namespace {

class HitTest : public UiTest {
protected:
    // A button on the main layer and a full-screen overlay layer above it, shown by its camera.
    HitTest() {
        GameObject* main = Layer("Main");
        Panel(main, "Button", 100, 100, 300, 200)->AddComponent<Listener>();
        camera = GameObject::Create("OverlayCamera");
        camera->AddComponent<engine::ui::Camera>();
        overlay = Layer("Overlay", 10);
        overlay->GetComponent<engine::ui::Canvas>()->camera = camera->GetComponent<engine::ui::Camera>();
        Panel(overlay, "Blocker", 0, 0, 1080, 1920)->AddComponent<Listener>();
        engine.StepFrame();
    }
    GameObject* camera;
    GameObject* overlay;
};

TEST_F(HitTest, ALayerAboveBlocksTheTapUntilItsCameraIsSwitchedOff) {
    EXPECT_FALSE(engine.Tap("Main/Button"));
    EXPECT_THAT(TakeLog(), ElementsAre("Blocker.Down", "Blocker.Up", "Blocker.Click"));

    camera->SetActive(false);
    EXPECT_TRUE(engine.Tap("Main/Button"));
    EXPECT_THAT(TakeLog(), ElementsAre("Button.Down", "Button.Up", "Button.Click"));

    // The object is switched on again, so that the disabled component is the one thing left that
    // can hide the layer.
    camera->SetActive(true);
    camera->GetComponent<engine::ui::Camera>()->SetEnabled(false);
    EXPECT_TRUE(engine.Tap("Main/Button")) << "a disabled camera shows nothing either";
}

TEST_F(HitTest, SortOrderNotTreeOrderPutsALayerOnTop) {
    overlay->GetComponent<engine::ui::Canvas>()->sortOrder = -1;  // now drawn first, beneath Main
    EXPECT_TRUE(engine.Tap("Main/Button"));
    // (50, 50) lies outside the button, which starts at (100, 100), so the lower layer is still
    // found there.
    EXPECT_EQ(EventSystem::HitTest({50, 50}), overlay->FindChild("Blocker"))
        << "still hit where nothing covers it";
}

TEST_F(HitTest, CanvasGroupsDecideWhetherTapsStop) {
    auto* group = overlay->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0;
    EXPECT_FALSE(engine.Tap("Main/Button")) << "an invisible overlay still blocks";

    // Visibility and blocking are separate settings: alpha 0 above did not let the tap through,
    // this flag does.
    group->blocksTaps = false;
    EXPECT_TRUE(engine.Tap("Main/Button"));

    auto* inner = overlay->FindChild("Blocker")->AddComponent<engine::ui::CanvasGroup>();
    // The outer group still lets taps pass; the inner one no longer inherits that and falls back
    // on its own setting, which blocks.
    inner->ignoreParentGroups = true;
    EXPECT_FALSE(engine.Tap("Main/Button")) << "a group that ignores its parents blocks again";
}

TEST_F(HitTest, LaterSiblingsAreOnTopAndElementsThatTakeNoTapsAreSeenThrough) {
    camera->SetActive(false);
    GameObject* main = GameObject::Find("Main");
    GameObject* label = Box(main, "Label", 100, 100, 300, 200);
    label->AddComponent<engine::ui::Label>()->text = "over the button";
    // The label covers exactly the button's rectangle and was added later; (250, 200) is the
    // centre of both.
    EXPECT_EQ(EventSystem::HitTest({250, 200}), label);

    label->GetComponent<engine::ui::Label>()->takesTaps = false;
    EXPECT_EQ(EventSystem::HitTest({250, 200}), main->FindChild("Button"));
    label->SetActive(false);
    EXPECT_EQ(EventSystem::HitTest({250, 200}), main->FindChild("Button"));
}

TEST_F(HitTest, AMaskClipsWhatItsChildrenTake) {
    camera->SetActive(false);
    GameObject* viewport = Box(GameObject::Find("Main"), "Viewport", 500, 500, 200, 200);
    viewport->AddComponent<engine::ui::RectMask>();
    // Its x is relative to the viewport, so it spans 400 to 1000 while the mask shows 500 to 700;
    // 450 is in the first range but not in the second.
    GameObject* wide = Panel(viewport, "Wide", -100, 0, 600, 200);
    EXPECT_EQ(EventSystem::HitTest({600, 600}), wide);
    EXPECT_EQ(EventSystem::HitTest({450, 600}), nullptr) << "outside the mask, though inside the child";
}

TEST_F(HitTest, APressOnNothingIsATapOutside) {
    camera->SetActive(false);
    std::vector<engine::Vector2> outside;
    EventSystem::TapOutside().Subscribe([&](engine::Vector2 at) { outside.push_back(at); });
    // Far from the button, which ends at (400, 300), so no element is hit and the position goes to
    // the subscribers.
    engine.TapAt({900, 1800});
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0], (engine::Vector2{900, 1800}));
    EXPECT_THAT(TakeLog(), IsEmpty());
    engine.Tap("Main/Button");
    // A tap that lands on an element is not reported as outside, so the count stays at one.
    EXPECT_EQ(outside.size(), 1u);
}

}  // namespace
}  // namespace uitest
