/*
 * Draws real frames off screen and checks them by reading pixels back. A test fills a DrawList,
 * whose commands are painted in order in canvas units, renders it, and then looks at chosen points
 * or counts the pixels that differ from a background. Fonts, pictures, the renderer and a folder
 * come from the shared fixture. The later tests need no renderer from it: they cover image
 * encoding, the picture cache and a renderer that counts commands instead of drawing them.
 */
#include "engine/draw/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "draw/OffscreenTestSupport.h"

namespace engine::draw {
namespace {

using OffscreenRendererTest = OffscreenTest;

constexpr Color kPanel = Color::FromBytes(40, 60, 120);
constexpr Color kButton = Color::FromBytes(230, 90, 40);

// The defaults show the whole picture without a tint. At a fill of 1 the method makes no
// difference, so the cases name it mainly to reach the later parameters.
ImageCommand Picture(Rect rect, PictureHandle picture, Color tint = {},
                     FillMethod method = FillMethod::Horizontal, float fill = 1,
                     std::optional<Rect> source = std::nullopt, bool preserveAspect = false) {
    ImageCommand c;
    c.rect = rect;
    c.picture = picture;
    c.tint = tint;
    c.fillMethod = method;
    c.fillAmount = fill;
    c.source = source;
    c.preserveAspect = preserveAspect;
    return c;
}

// The demo screen: a panel with a rich-text label and a button; written as a PNG that a
// person can look at (its path is printed), and checked at a few points.
TEST_F(OffscreenRendererTest, DemoPanelLabelAndButtonReachThePng) {
    DrawList list;
    // The canvas is 1080 by 1920 with y growing downwards. The panel covers x 90 to 990 and y 400
    // to 1400, and the label and button lie inside it.
    const Rect panel{90, 400, 900, 1000}, labelBox{150, 460, 780, 500}, button{290, 1150, 500, 160};
    // Later commands cover earlier ones, so the panel goes in before its label and the button.
    list.Add(RectCommand{panel, kPanel, 40});
    list.Add(TextCommand{labelBox,
                         Label("Welcome to <b>Marivane</b>!\n<color=#ffcc00>Golden</color> <i>days</i> and "
                               "<color=lightblue><size=72>big</size></color> nights.",
                               {.width = labelBox.width,
                                .height = labelBox.height,
                                .fontSize = 56,
                                .horizontal = text::HorizontalAlignment::Center}),
                         Color::FromBytes(255, 255, 255)});
    list.Add(RectCommand{button, kButton, 30});
    list.Add(TextCommand{button,
                         Label("<b>PLAY</b>", {.width = button.width,
                                               .height = button.height,
                                               .fontSize = 64,
                                               .horizontal = text::HorizontalAlignment::Center,
                                               .vertical = text::VerticalAlignment::Middle}),
                         Color::FromBytes(255, 255, 255)});
    renderer->Render(list);

    const auto png = folder / "demo.png";
    ASSERT_TRUE(renderer->Capture(png));
    std::printf("demo frame: %s\n", png.c_str());
    const auto image = ReadImageFile(png);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1080);
    ASSERT_EQ(image->height, 1920);
    EXPECT_TRUE(Near(image->Pixel(10, 10), kBlack));
    // Left of the button and below the label box, so nothing but the panel can colour this point.
    EXPECT_TRUE(Near(image->Pixel(130, 1350), Bytes(kPanel)));
    // With a radius of 40 the corner's circle is centred on (130, 440). This point is about 49
    // away from it, so it is outside the shape although inside the rectangle.
    EXPECT_TRUE(Near(image->Pixel(95, 405), kBlack)) << "the panel's corner is rounded";
    // 20 in from both edges is about 14 from the centre of the button's corner circle, well within
    // its radius of 30, and clear of the centred text.
    EXPECT_TRUE(Near(image->Pixel(310, 1170), Bytes(kButton)));
    // Glyph shapes depend on the font and its smoothing, so the test asks for a minimum of changed
    // pixels, not an exact picture.
    EXPECT_GT(DifferingPixels(*image, labelBox, Bytes(kPanel)), 2000) << "the label's glyphs";
    EXPECT_GT(DifferingPixels(*image, button, Bytes(kButton)), 500) << "the button's label";
}

TEST_F(OffscreenRendererTest, PicturesHonourTintFillSourceAndAspect) {
    const PictureHandle picture = RedBlue("redblue.png");
    ASSERT_TRUE(picture);
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const Rect area{0, 0, 400, 200};
    // In a box 400 wide the picture's left half is red and its right half blue. Half alpha over
    // black gives 255 * 0.5, rounded to 128. The source rectangle is in picture pixels, so x from
    // 2 to 4 is the blue half. In the 400 by 800 box the picture keeps its 2:1 shape, 400 by 200
    // in the middle, which leaves y = 100 black and puts both colours at y = 400.
    ExpectPixels({
        {"whole picture", Picture(area, picture), {{{50, 100}, red}, {{350, 100}, blue}}},
        {"tinted green: red*green is black",
         Picture(area, picture, Color::FromBytes(0, 255, 0)),
         {{{50, 100}, kBlack}}},
        {"half transparent", Picture(area, picture, Color{1, 1, 1, 0.5f}), {{{50, 100}, {128, 0, 0, 255}}}},
        {"horizontal fill 0.5",
         Picture(area, picture, {}, FillMethod::Horizontal, 0.5f),
         {{{50, 100}, red}, {{350, 100}, kBlack}}},
        {"vertical fill 0.5 shows the bottom",
         Picture(area, picture, {}, FillMethod::Vertical, 0.5f),
         {{{50, 50}, kBlack}, {{50, 150}, red}}},
        {"source: the blue half",
         Picture(area, picture, {}, FillMethod::Horizontal, 1, Rect{2, 0, 2, 2}),
         {{{50, 100}, blue}, {{350, 100}, blue}}},
        {"preserve aspect in a tall box",
         Picture({0, 0, 400, 800}, picture, {}, FillMethod::Horizontal, 1, std::nullopt, true),
         {{{200, 100}, kBlack}, {{50, 400}, red}, {{350, 400}, blue}}},
        {"no picture fills with the tint",
         Picture(area, {}, Color::FromBytes(0, 255, 0)),
         {{{200, 100}, {0, 255, 0, 255}}}},
    });
}

TEST_F(OffscreenRendererTest, ClipsIntersectAndAlphasMultiply) {
    const Color white = Color::FromBytes(255, 255, 255);
    DrawList list;
    list.Add(PushClipCommand{{0, 0, 500, 500}});
    list.Add(PushClipCommand{{250, 250, 500, 500}});
    // Covers the whole canvas, so what shows is exactly the overlap of the two clips: 250 to 500
    // on both axes.
    list.Add(RectCommand{{0, 0, 1080, 1920}, white});
    list.Add(PopClipCommand{});
    list.Add(RectCommand{{0, 0, 100, 100}, white});  // the outer clip holds again
    list.Add(PopClipCommand{});
    list.Add(PopClipCommand{});  // one pop too many is ignored
    list.Add(PushAlphaCommand{0.5f});
    list.Add(PushAlphaCommand{0.5f});
    // Lies below the outer clip, so it can appear only after both clips have been popped. The two
    // alphas multiply to 0.25, and 255 * 0.25 rounds to 64.
    list.Add(RectCommand{{0, 600, 100, 100}, white});
    list.Add(PopAlphaCommand{});
    list.Add(RectCommand{{0, 700, 100, 100}, white});
    list.Add(PopAlphaCommand{});
    // Another pop beyond the pushes: it must leave full alpha for the next rectangle, not go below
    // the start of the stack.
    list.Add(PopAlphaCommand{});
    list.Add(RectCommand{{0, 800, 100, 100}, white});
    const Image image = Draw(list);
    EXPECT_TRUE(Near(image.Pixel(300, 300), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(image.Pixel(200, 200), kBlack)) << "outside the inner clip";
    EXPECT_TRUE(Near(image.Pixel(600, 300), kBlack)) << "outside the outer clip";
    EXPECT_TRUE(Near(image.Pixel(50, 50), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(image.Pixel(50, 650), {64, 64, 64, 255}));
    EXPECT_TRUE(Near(image.Pixel(50, 750), {128, 128, 128, 255}));
    EXPECT_TRUE(Near(image.Pixel(50, 850), {255, 255, 255, 255}));
}

TEST_F(OffscreenRendererTest, VisibleCharactersLimitTheTextDrawn) {
    const Rect box{0, 0, 1080, 200};
    const auto layout = Label("Typing <b>one</b> character at a time", {.width = box.width, .fontSize = 60});
    // Draws the same layout afresh with a limit on its characters and returns how many pixels are
    // not background. The layout is not rebuilt, so a limit cannot move the text.
    auto lit = [&](int visible) {
        DrawList list;
        list.Add(TextCommand{box, layout, Color::FromBytes(255, 255, 255), visible});
        return DifferingPixels(Draw(list), box, kBlack);
    };
    EXPECT_EQ(lit(0), 0);
    const int few = lit(8), all = lit(kAllCharacters);
    EXPECT_GT(few, 0);
    EXPECT_LT(few, all);
    // The layout's own count is the smallest limit sure to show it all, so it must match the
    // special value for no limit.
    EXPECT_EQ(lit(layout->characterCount), all);
}

TEST_F(OffscreenRendererTest, AHugeUnwrappedLineDrawsWhatFitsOnScreen) {
    const Rect box{0, 0, 1080, 600};
    // A width of 0 turns wrapping off, which keeps all 200 letters on one line far wider than the
    // box.
    const auto layout = Label("<size=400>" + std::string(200, 'W') + "</size>", {.width = 0, .fontSize = 40});
    // Guards the test itself: with a font whose letters average under 41 units the line would be
    // too short to prove anything.
    ASSERT_GT(layout->width, 8192);
    DrawList list;
    list.Add(TextCommand{box, layout, Color::FromBytes(255, 255, 255)});
    EXPECT_GT(DifferingPixels(Draw(list), box, kBlack), 10000);
}

TEST_F(OffscreenRendererTest, SmallerOutputScalesTheCanvasAndCapturesJpeg) {
    // Commands stay in canvas units while the output has half the size, so each canvas length is
    // halved in the file.
    auto small = OffscreenRenderer::Create({fonts, pictures}, CanvasSize{}, CanvasSize{540, 960});
    ASSERT_NE(small, nullptr);
    DrawList list;
    list.Add(RectCommand{{0, 0, 540, 960}, Color::FromBytes(0, 200, 0)});
    small->Render(list);
    ASSERT_TRUE(small->Capture(folder / "small.jpg"));
    const auto image = ReadImageFile(folder / "small.jpg");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    // Output (100, 100) is canvas (200, 200), inside the rectangle, while (400, 700) is (800,
    // 1400), outside it. JPEG is lossy, hence the wider tolerance of 12.
    EXPECT_TRUE(Near(image->Pixel(100, 100), {0, 200, 0, 255}, 12));
    EXPECT_TRUE(Near(image->Pixel(400, 700), kBlack, 12));
}

TEST_F(OffscreenRendererTest, CaptureRefusesOtherFormatsAndFramesNotYetDrawn) {
    EXPECT_FALSE(renderer->Capture(folder / "early.png"));
    // An empty list still counts as a drawn frame, so the next refusal can only be due to the
    // format.
    renderer->Render(DrawList{});
    EXPECT_FALSE(renderer->Capture(folder / "frame.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "frame.bmp"));
    // The extension is matched without regard to case.
    EXPECT_TRUE(renderer->Capture(folder / "frame.PNG"));
}

TEST_F(OffscreenRendererTest, AnUnloadedPictureDrawsAsItsTint) {
    const PictureHandle picture = RedBlue("gone.png");
    DrawList list;
    list.Add(Picture({0, 0, 400, 200}, picture, Color::FromBytes(0, 255, 0)));
    EXPECT_TRUE(Near(Draw(list).Pixel(50, 100), kBlack)) << "red tinted green";
    // The list still holds the old handle. Drawing it again must cope with that and fall back to a
    // plain fill in the tint colour.
    pictures.Unload(picture);
    EXPECT_FALSE(pictures.Size(picture));
    EXPECT_TRUE(Near(Draw(list).Pixel(50, 100), {0, 255, 0, 255}));
    // Were the handle reused, an old command list would suddenly show whatever picture was loaded
    // next.
    EXPECT_NE(pictures.LoadFile(folder / "gone.png"), picture) << "handles are never reused";
}

TEST(Image, EncodesPngAndJpegInMemoryAndPicksTheFormatByExtension) {
    // Four bytes per pixel, so 2 by 2 needs 16; the three-byte image further down is refused for
    // that reason.
    const Image image{2, 2, std::vector<std::uint8_t>(16, 200)};
    const auto png = EncodeImage(image, ImageFormat::Png);
    const auto jpeg = EncodeImage(image, ImageFormat::Jpeg);
    ASSERT_TRUE(png && jpeg);
    // Both formats open with fixed signature bytes, which shows the format without decoding the
    // file.
    EXPECT_EQ(png->substr(0, 4), "\x89PNG");
    EXPECT_EQ(jpeg->substr(0, 2), "\xFF\xD8");
    PictureCache pictures;
    EXPECT_EQ(pictures.Size(pictures.LoadBytes("round trip", *png))->width, 2);
    EXPECT_FALSE(EncodeImage(Image{2, 2, {1, 2, 3}}, ImageFormat::Png)) << "bytes do not match the size";
    EXPECT_EQ(ImageFormatFor("a/b.JPEG"), ImageFormat::Jpeg);
    EXPECT_EQ(ImageFormatFor("b.png"), ImageFormat::Png);
    // Just the last extension counts, so the inner .png does not help.
    EXPECT_EQ(ImageFormatFor("b.png.bmp"), std::nullopt);
}

TEST(PictureCache, CachesByPathAndKeyAndRefusesUnreadableData) {
    PictureCache pictures;
    const auto folder = std::filesystem::path(::testing::TempDir());
    Image image{1, 1, {10, 20, 30, 255}};
    // Asserted because the loads below need this file; without it they would fail for the wrong
    // reason.
    ASSERT_TRUE(WriteImageFile(image, folder / "one.png"));
    const PictureHandle a = pictures.LoadFile(folder / "one.png");
    EXPECT_TRUE(a);
    // The second load of a path gives the first one's handle, so callers can ask again without
    // keeping a second copy.
    EXPECT_EQ(pictures.LoadFile(folder / "one.png"), a);
    EXPECT_EQ(pictures.Size(a)->width, 1);
    // A failed load gives a handle that tests as false, the same value that draws as a plain tint.
    EXPECT_FALSE(pictures.LoadFile(folder / "missing.png"));
    EXPECT_FALSE(pictures.LoadBytes("junk", "not a picture"));
    EXPECT_FALSE(ReadImageFile(folder / "missing.png"));
}

TEST(CountingRenderer, CountsEachKindPerFrame) {
    CountingRenderer counter;
    DrawList list;
    list.Add(RectCommand{});
    list.Add(RectCommand{});
    list.Add(ImageCommand{});
    list.Add(TextCommand{});
    list.Add(PushClipCommand{});
    list.Add(PopClipCommand{});
    list.Add(PushAlphaCommand{});
    counter.Render(list);
    counter.Render(list);
    // Two renders of one list still give 2 rectangles, not 4, because the counts start over with
    // each frame. Pushes are counted and pops are not: the clip pair adds 1.
    EXPECT_EQ(counter.LastFrame(), (DrawCounts{2, 1, 1, 1, 1}));
    EXPECT_EQ(counter.Frames(), 2);
    // There are no pixels to save, so a capture is refused even after frames were counted.
    EXPECT_FALSE(counter.Capture("x.png"));
}

}  // namespace
}  // namespace engine::draw
