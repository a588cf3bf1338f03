// Turned and shaped UI: rotation composed down the tree, for drawing and taps alike; masks
// by a turned rectangle and by a picture's alpha; mesh graphics.
#include <gmock/gmock.h>

#include <filesystem>
#include <variant>

#include "UiTestSupport.h"
#include "draw/OffscreenTestSupport.h"
#include "engine/templates/Template.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;
namespace draw = engine::draw;
using draw::Near;
using draw::Pixel;
using testing::ElementsAre;
using testing::IsEmpty;

namespace uitest {
namespace {

// An object in the middle of its parent, its pivot in its middle.
GameObject* Centred(GameObject* parent, const std::string& name, Vector2 size, float degrees,
                    Vector2 at = {}) {
    // Anchors and pivot are left as created, which is in the middle. Degrees turn
    // counter-clockwise, and the offset has y upwards.
    auto* o = GameObject::Create(name, parent);
    auto& r = o->Rect();
    r.sizeDelta = size;
    r.anchoredPosition = at;
    r.localRotation = degrees;
    return o;
}

class TurnedUi : public UiTest {
protected:
    TurnedUi() {
        // The folder is named after the running test, so tests that write the same file name don't
        // overwrite each other's picture.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
    }

    // A white disc on clear pixels.
    std::shared_ptr<Picture> Disc() {
        // Colour is white everywhere and alpha alone carries the shape. Distances are taken from
        // pixel centres against a radius of 16 (16 * 16 = 256): pixel (0, 0) gives 480.5 and is
        // clear, pixel (16, 0) gives 240.5 and is opaque.
        draw::Image image{32, 32, {}};
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
                image.rgba.insert(image.rgba.end(),
                                  {255, 255, 255, std::uint8_t(dx * dx + dy * dy <= 256 ? 255 : 0)});
            }
        }
        EXPECT_TRUE(draw::WriteImageFile(image, folder / "disc.png"));
        return Picture::FromFile(folder / "disc.png");
    }

    std::filesystem::path folder;
};

TEST_F(TurnedUi, ATurnedButtonTakesTapsInsideItsTurnedShapeOnly) {
    GameObject* main = Layer("Main");
    Panel(main, "Background", 0, 0, 1080, 1920);
    // 400 x 100 around the canvas middle, turned a quarter: it stands at x 490..590, y 760..1160.
    GameObject* button = Centred(main, "Button", {400, 100}, 90);
    button->AddComponent<Image>();
    button->AddComponent<Listener>();
    engine.StepFrame();

    struct Case {
        Vector2 at;
        bool hit;
    };
    // Upright the button would cover x 340..740 and y 910..1010. The first two points lie outside
    // that, and the points at x 700 and 380 lie inside it, so a test against the unturned shape
    // fails both ways. The last point is 10 pixels beside the turned edge.
    for (const Case& c : {Case{{540, 780}, true}, Case{{540, 1140}, true}, Case{{580, 960}, true},
                          Case{{700, 960}, false}, Case{{380, 960}, false}, Case{{600, 780}, false}}) {
        EXPECT_EQ(EventSystem::HitTest(c.at) == button, c.hit) << c.at.x << "," << c.at.y;
    }

    EXPECT_TRUE(engine.Tap("Main/Button"));
    EXPECT_THAT(TakeLog(), ElementsAre("Button.Down", "Button.Up", "Button.Click"));
    engine.TapAt({700, 960});  // inside where it would stand upright
    // The tap landed on Background, which has no listener.
    EXPECT_THAT(TakeLog(), IsEmpty());
    engine.TapAt({540, 1140});
    EXPECT_THAT(TakeLog(), ElementsAre("Button.Down", "Button.Up", "Button.Click"));

    // A third of a quarter, counter-clockwise: along its turned length it reaches up and right.
    button->Rect().localRotation = 30;
    // From the middle this point is 156 right and 90 up. Along the turned length that is about 180
    // of the 200 available, and across it about 0, so it is inside. The next point, 160 right,
    // lies 80 across, past the half height of 50. No frame is stepped after the turn, so the hit
    // test has to read the current rotation.
    EXPECT_EQ(EventSystem::HitTest({696, 870}), button);
    EXPECT_NE(EventSystem::HitTest({700, 960}), button);
}

TEST_F(TurnedUi, RotationAndScaleComposeDownTheTree) {
    GameObject* main = Layer("Main");
    GameObject* parent = Centred(main, "Parent", {600, 600}, 90);
    parent->Rect().localScale = {2, 2, 1};
    GameObject* child = Centred(parent, "Child", {50, 50}, 0, {200, 0});
    child->AddComponent<Image>()->color = Color{1, 0, 0, 1};
    GameObject* upright = Panel(main, "Upright", 0, 0, 100, 100);
    engine.StepFrame();

    // 200 units right of the parent's pivot, turned up and doubled: 400 pixels above the middle.
    EXPECT_EQ(EventSystem::HitTest({540, 560}), child);
    EXPECT_EQ(EventSystem::HitTest({940, 960}), nullptr) << "where it would be unturned";
    // The doubled child is 100 x 100 around (540, 560), and a quarter turn leaves the bounds of a
    // square unchanged.
    const draw::Rect box = CanvasRect(*child);
    EXPECT_NEAR(box.x, 490, 0.01f);
    EXPECT_NEAR(box.y, 510, 0.01f);
    EXPECT_NEAR(box.width, 100, 0.01f);

    const auto rects = All<draw::RectCommand>(Display::LastFrame());
    ASSERT_EQ(rects.size(), 2u);
    const draw::RectCommand& turned = rects[0];
    // The command's rectangle is still unturned, and its transform carries it to the canvas. Only
    // after applying it can the middle be compared with a canvas point.
    const Vector2 middle = turned.transform.Apply(
        {turned.rect.x + turned.rect.width / 2, turned.rect.y + turned.rect.height / 2});
    EXPECT_NEAR(middle.x, 540, 0.01f);
    EXPECT_NEAR(middle.y, 560, 0.01f);
    EXPECT_NEAR(turned.rect.width, 100, 0.01f) << "drawn at its size on the canvas";
    EXPECT_EQ(rects[1].transform, engine::Affine{}) << "upright objects keep the fast path";
    EXPECT_EQ(rects[1].rect, CanvasRect(*upright));
}

TEST_F(TurnedUi, ATurnedRectMaskClipsDrawingAndTapsToItsTurnedShape) {
    GameObject* main = Layer("Main");
    GameObject* viewport = Centred(main, "Viewport", {400, 100}, 90);
    viewport->AddComponent<RectMask>();
    // The content inherits the quarter turn and covers x 40..1040, far beyond the mask, which
    // shows x 490..590 and y 760..1160.
    GameObject* content = Centred(viewport, "Content", {1000, 1000}, 0);
    content->AddComponent<Image>();
    engine.StepFrame();

    const auto clips = All<draw::PushClipCommand>(Display::LastFrame());
    ASSERT_EQ(clips.size(), 1u);
    // The clip carries the turn itself. An upright clip of the unturned size would show the wrong
    // area.
    EXPECT_FALSE(clips[0].transform.AxisAligned());
    EXPECT_EQ(EventSystem::HitTest({540, 800}), content);
    EXPECT_EQ(EventSystem::HitTest({700, 960}), nullptr) << "the content is there, the mask is not";

    const draw::Image shot = engine.Snapshot();
    EXPECT_TRUE(Near(shot.Pixel(540, 800), {255, 255, 255, 255}));
    // Nothing is drawn behind the mask, so a clipped pixel keeps the black of the empty frame.
    EXPECT_TRUE(Near(shot.Pixel(700, 960), {0, 0, 0, 255}));
}

TEST_F(TurnedUi, AnAlphaMaskShowsAndTakesTapsOnlyWherePictureIsOpaque) {
    GameObject* main = Layer("Main");
    GameObject* background = Panel(main, "Background", 0, 0, 1080, 1920, Color{0, 0, 1, 1});
    GameObject* portrait = Box(main, "Portrait", 100, 100, 400, 400);
    // The mask cuts its child, the photo, which is a full red square. Stretched to 400 x 400, the
    // disc has its middle at (300, 300) and a radius of 200.
    portrait->AddComponent<AlphaMask>()->picture = Disc();
    GameObject* photo = Panel(portrait, "Photo", 0, 0, 400, 400, Color{1, 0, 0, 1});
    engine.StepFrame();

    EXPECT_EQ(EventSystem::HitTest({300, 300}), photo);
    // This point is about 269 from the middle, so the tap falls through the photo to what lies
    // behind.
    EXPECT_EQ(EventSystem::HitTest({110, 110}), background) << "a corner outside the disc";
    const draw::Image shot = engine.Snapshot();
    EXPECT_TRUE(Near(shot.Pixel(300, 300), {255, 0, 0, 255}));
    // All four corners are tried, so a mask that is shifted or cut at one side shows up as well.
    for (const auto& [x, y] : {std::pair{110, 110}, {490, 110}, {110, 490}, {490, 490}})
        EXPECT_TRUE(Near(shot.Pixel(x, y), {0, 0, 255, 255})) << "corner " << x << "," << y;
}

TEST_F(TurnedUi, AMeshGraphicFromATemplateTurnsWithItsObject) {
    // Without anchors in the template the object sits in the middle of the canvas. The positions
    // count from its pivot, and there is one colour for each vertex.
    const auto screen = engine::Template::Parse(R"({
      "components": [{"type": "Canvas"}],
      "children": [{"name": "Mesh", "rect": {"sizeDelta": [200, 200], "localRotation": 90},
        "components": [{"type": "MeshGraphic", "fields": {
          "positions": [[0, 0], [100, 0], [0, 100]], "colors": ["#FF0000", "#FF0000", "#FF0000"],
          "indices": [0, 1, 2]}}]}]})",
                                                "MeshScreen");
    ASSERT_TRUE(screen);
    engine::Instantiate(*screen);
    engine.StepFrame();

    const auto meshes = All<draw::TrianglesCommand>(Display::LastFrame());
    ASSERT_EQ(meshes.size(), 1u);
    ASSERT_TRUE(meshes[0].mesh);
    EXPECT_EQ(meshes[0].mesh->indices.size(), 3u);
    // Local (50, 10), y up from the pivot, turned a quarter counter-clockwise.
    const draw::Image shot = engine.Snapshot();
    // A quarter turn takes (50, 10) to (-10, 50), and from (540, 960) with y flipped that is (530,
    // 910). Unturned it would be (590, 950), which the next check expects to be empty.
    EXPECT_TRUE(Near(shot.Pixel(530, 910), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.Pixel(590, 950), {0, 0, 0, 255})) << "where it would lie unturned";
}

}  // namespace
}  // namespace uitest
