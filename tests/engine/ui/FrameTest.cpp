/*
 * Lays out small scenes, steps a frame and reads the list of draw commands it produced, which
 * shows order, colour, clipping and culling without looking at pixels. The commands are filtered
 * by type and keep their drawing order, so index 0 is the one furthest back. The demo scene test
 * goes further, through taps and label texts to a rendered image and a file on disk.
 */
#include <gmock/gmock.h>

#include <variant>

#include "UiTestSupport.h"

using engine::Color;
using engine::GameObject;
using namespace engine::ui;
namespace draw = engine::draw;

namespace uitest {
namespace {

using Frame = UiTest;

TEST_F(Frame, LayersDrawInSortOrderAndOneWhoseCameraIsOffIsLeftOut) {
    // The layer for the top is created first, so that creation order would give the wrong result
    // and the sort order has to decide.
    GameObject* top = Layer("Top", 5);
    Panel(top, "A", 0, 0, 10, 10, Color{1, 0, 0, 1});
    GameObject* bottom = Layer("Bottom", 1);
    Panel(bottom, "B", 0, 0, 10, 10, Color{0, 0, 1, 1});
    GameObject* eye = GameObject::Create("Eye");
    top->GetComponent<Canvas>()->camera = eye->AddComponent<Camera>();
    engine.StepFrame();
    auto rects = All<draw::RectCommand>(Display::LastFrame());
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(rects[1].color, (Color{1, 0, 0, 1}));

    // The camera sits on an object outside the layer; switching that object off hides Top, while
    // Bottom, which was given no camera, stays.
    eye->SetActive(false);
    engine.StepFrame();
    rects = All<draw::RectCommand>(Display::LastFrame());
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].color, (Color{0, 0, 1, 1}));
}

TEST_F(Frame, GroupsFadeWhatIsBelowThemAndMasksClipAndCull) {
    GameObject* layer = Layer("Layer");
    GameObject* faded = Panel(layer, "Faded", 0, 0, 100, 100, Color{1, 1, 1, 0.8f});
    // The group fades its own object as well as what is below: 0.8 * 0.5 = 0.4 for Faded and 1 *
    // 0.5 = 0.5 for Child.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* child = Panel(faded, "Child", 0, 0, 50, 50)->GetComponent<Image>();
    child->cornerRadius = 10;
    faded->Rect().localScale = {2, 2, 1};
    GameObject* gone = Panel(layer, "Gone", 0, 0, 100, 100);
    gone->AddComponent<CanvasGroup>()->alpha = 0;
    GameObject* view = Box(layer, "View", 0, 500, 1080, 200);
    view->AddComponent<RectMask>();
    // The mask spans y 500 to 700. Inside covers 600 to 800 and is kept, since part of it shows;
    // Below starts at 800 and is dropped.
    Panel(view, "Inside", 0, 100, 100, 200);
    Panel(view, "Below", 0, 300, 100, 200);
    engine.StepFrame();

    const auto& list = Display::LastFrame();
    const auto rects = All<draw::RectCommand>(list);
    ASSERT_EQ(rects.size(), 3u) << "Faded, Child and Inside; the invisible and the culled are left out";
    EXPECT_FLOAT_EQ(rects[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(rects[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(rects[1].cornerRadius, 20) << "radii scale with the object";
    EXPECT_EQ(rects[1].rect, (draw::Rect{0, 0, 100, 100}));
    ASSERT_EQ(All<draw::PushClipCommand>(list).size(), 1u);
    EXPECT_EQ(All<draw::PushClipCommand>(list)[0].rect, (draw::Rect{0, 500, 1080, 200}));
    // Each push needs its pop, or the clip would cut whatever is drawn afterwards.
    EXPECT_EQ(All<draw::PopClipCommand>(list).size(), 1u);
}

TEST_F(Frame, ALabelShowsAsManyCharactersAsAreTyped) {
    auto* label = Box(Layer("Layer"), "Line", 0, 0, 800, 200)->AddComponent<Label>();
    label->text = "<b>Hel</b>lo <color=#FF000080>you</color>";
    // Tags do not count as characters: the fourth one is the first "l" after the closing tag, and
    // the whole text has 9.
    label->visibleCharacters = 4;
    engine.StepFrame();
    EXPECT_EQ(engine.LabelText("Layer/Line"), "Hell");
    EXPECT_EQ(label->CharacterCount(), 9);
    const auto texts = All<draw::TextCommand>(Display::LastFrame());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].visibleCharacters, 4);
    // The layout is made for the full text and the visible count is passed beside it, so the words
    // do not shift while a line is being typed.
    EXPECT_EQ(texts[0].layout->characterCount, 9);

    label->visibleCharacters = -1;
    EXPECT_EQ(engine.LabelText("Layer/Line"), "Hello you");
    EXPECT_EQ(engine.LabelText("Layer/Nothing"), std::nullopt);
}

TEST_F(Frame, ImagesShowPicturesLoadedByResourcePath) {
    // Has to come before the load and before the screen is created, as both look up their pictures
    // below this root.
    engine::Resources::SetRoot(MARIVANE_TEST_DIR "/ui/fixtures");
    const auto dot = engine::Resources::Load<Picture>("Pictures/Dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->width, 4);
    EXPECT_EQ(dot->height, 2);
    engine.Instantiate("screens/pictured");
    engine.StepFrame();
    const auto images = All<draw::ImageCommand>(Display::LastFrame());
    ASSERT_EQ(images.size(), 1u);
    // The image made from the screen file uses the same handle as the picture loaded here by its
    // path.
    EXPECT_EQ(images[0].picture, dot->handle);
    EXPECT_TRUE(images[0].preserveAspect);
    const auto rects = All<draw::RectCommand>(Display::LastFrame());
    ASSERT_EQ(rects.size(), 1u) << "a picture that is not there leaves the colour";
    EXPECT_EQ(rects[0].color, (Color{0, 1, 0, 1}));
}

TEST_F(Frame, TheDemoSceneDrawsItsPanelAndAnswersTaps) {
    ASSERT_TRUE(engine.LoadScene("Demo"));
    engine.StepFrame();
    EXPECT_EQ(engine.LabelText("Canvas/Panel/Status"), "Tap the button");
    EXPECT_TRUE(engine.Tap("Canvas/Panel/PlayButton"));
    EXPECT_EQ(engine.LabelText("Canvas/Panel/Status"), "Let's play!");
    EXPECT_TRUE(engine.Tap("Canvas/Panel/SoundToggle"));
    EXPECT_FALSE(GameObject::Find("Canvas/Panel/SoundToggle")->GetComponent<Toggle>()->IsOn());

    const draw::Image shot = engine.Snapshot();
    ASSERT_EQ(shot.width, 1080);
    const draw::Rect panel = CanvasRect(*GameObject::Find("Canvas/Panel"));
    EXPECT_THAT(shot.Pixel(10, 10), testing::ElementsAre(0x1B, 0x24, 0x40, 255)) << "the background";
    // 30 pixels in from the left edge and half way down, which is clear of the panel's border.
    EXPECT_THAT(shot.Pixel(static_cast<int>(panel.x) + 30, static_cast<int>(panel.y + panel.height / 2)),
                testing::ElementsAre(0xF7, 0xF3, 0xEE, 255))
        << "the panel";
    const auto file = engine.Folder() / "demo.png";
    EXPECT_TRUE(engine.Screenshot(file));
    // A file that was created but never written would pass the check for existence, so the size is
    // tested.
    EXPECT_TRUE(std::filesystem::file_size(file) > 0);
}

}  // namespace
}  // namespace uitest
