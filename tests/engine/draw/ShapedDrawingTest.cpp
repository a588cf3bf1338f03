// Turned commands, triangle lists and shaped clips, drawn offscreen and read back.
#include <gtest/gtest.h>

#include "draw/OffscreenTestSupport.h"

namespace engine::draw {
namespace {

constexpr Color kWhite = Color::FromBytes(255, 255, 255);
constexpr Pixel kWhitePixel{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A 400 x 100 bar around the origin, turned a quarter clockwise on screen about the canvas
// middle: it then covers x 490..590, y 760..1160.
const Rect kBar{-200, -50, 400, 100};
// The right-hand factor acts first: the bar turns about its own origin and only then moves to the
// middle. Corner (-200, -50) turns to (50, -200) and lands on (590, 760). In the other order the
// offset would be turned as well, putting the bar's centre at (-960, 540), off the canvas.
const Affine kQuarterTurn = Affine::Translation({540, 960}) * Affine::Rotation(90);

// Adds to the offscreen fixture a round picture to serve as a clip mask and a two-triangle mesh.
// Both helpers take what varies between tests as arguments, so expected pixels can be worked out
// from the numbers in each test.
class ShapedDrawing : public OffscreenTest {
protected:
    // A white disc on clear pixels, filling a square picture.
    PictureHandle Disc(const char* name, int size = 64) {
        Image image{size, size, {}};
        // The bytes are appended, not indexed, so the loops must run row by row from the top, left
        // to right within a row.
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Distances are taken from pixel centres. With size 64, pixel (0, 0) gives 31.5² +
                // 31.5² = 1984.5, above the limit of 1024, and stays clear; pixel (32, 0) gives
                // 992.5 and is opaque, so the disc touches the middle of each side.
                const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
                const bool inside = dx * dx + dy * dy <= size * size / 4.0f;
                image.rgba.insert(image.rgba.end(), {255, 255, 255, std::uint8_t(inside ? 255 : 0)});
            }
        }
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns a handle.
        EXPECT_TRUE(WriteImageFile(image, folder / name));
        return pictures.LoadFile(folder / name);
    }

    // Corners go top left, top right, bottom left, bottom right, and the two triangles share the
    // edge from corner 1 to corner 2. Texture coordinates run from 0 to 1, so the whole picture is
    // stretched over r whatever its size.
    static std::shared_ptr<const Mesh> Quad(Rect r, Color color = {}) {
        return std::make_shared<Mesh>(Mesh{{{{r.x, r.y}, {0, 0}, color},
                                            {{r.x + r.width, r.y}, {1, 0}, color},
                                            {{r.x, r.y + r.height}, {0, 1}, color},
                                            {{r.x + r.width, r.y + r.height}, {1, 1}, color}},
                                           {0, 1, 2, 1, 3, 2}});
    }
};

TEST_F(ShapedDrawing, TurnedCommandsCoverTheTurnedShapeOnly) {
    const PictureHandle redBlue = RedBlue("redblue.png");
    ImageCommand picture;
    picture.rect = {-200, -100, 400, 200};
    picture.picture = redBlue;
    picture.transform = kQuarterTurn;
    // The black points lie where a wrongly placed shape would show. Upright, the bar would span x
    // 340..740, so (380, 960) and (700, 960) catch a missing turn. At 45 degrees, (646, 1066) is
    // 150 along the bar's axis, within its half length of 200, while (646, 854) is 150 across it,
    // beyond the half height of 50. The mirror maps x to 300 - x, covering 200..300; (350, 550)
    // would be white without it.
    ExpectPixels({
        {"a bar turned upright",
         RectCommand{kBar, kWhite, 0, kQuarterTurn},
         {{{540, 1100}, kWhitePixel}, {{540, 800}, kWhitePixel}, {{700, 960}, kBlack}, {{380, 960}, kBlack}}},
        {"rounded and turned an eighth",
         RectCommand{kBar, kWhite, 40, Affine::Translation({540, 960}) * Affine::Rotation(45)},
         {{{540, 960}, kWhitePixel}, {{646, 1066}, kWhitePixel}, {{646, 854}, kBlack}, {{690, 960}, kBlack}}},
        {"a picture's left half turns to the top",
         picture,
         {{{540, 860}, kRed}, {{540, 1060}, kBlue}, {{700, 960}, kBlack}}},
        {"mirrored left to right",
         RectCommand{{0, 0, 100, 100}, kWhite, 0, Affine{-1, 0, 0, 1, 300, 500}},
         {{{250, 550}, kWhitePixel}, {{350, 550}, kBlack}}},
    });
}

// Turned plain fills are drawn row by row; the same outline as a fan of triangles goes
// through SDL's triangles. Both must cover the same pixels, edge pixels included.
TEST_F(ShapedDrawing, TurnedFillsCoverThePixelsTheirTrianglesWould) {
    struct Case {
        const char* what;
        Rect rect;
        Affine transform;
        Color color = kWhite;
    };
    // The half-transparent case exposes pixels painted twice: white at half alpha over black gives
    // 128 once but about 191 twice. The mirrored matrix has a negative determinant, which reverses
    // the order of the corners, and the last case hangs over the bottom left of the canvas, so its
    // rows must be cut at the edges.
    const Case cases[] = {
        {"a card tilted a little",
         {-104, -92, 208, 184},
         Affine::Translation({540, 960}) * Affine::Rotation(12)},
        {"a third back, off whole pixels",
         {-150.3f, -40.7f, 300, 81},
         Affine::Translation({400.4f, 700.6f}) * Affine::Rotation(-30)},
        {"an eighth, half transparent", kBar, Affine::Translation({540, 960}) * Affine::Rotation(45),
         Color{1, 1, 1, 0.5f}},
        {"skewed and mirrored", {0, 0, 300, 200}, Affine{-1, 0.3f, 0.5f, 1, 700, 300}},
        {"a hairline", {-300, -0.6f, 600, 1.2f}, Affine::Translation({540, 500}) * Affine::Rotation(7)},
        {"across the canvas corner",
         {-200, -100, 400, 200},
         Affine::Translation({20, 1900}) * Affine::Rotation(20)},
    };
    for (const Case& c : cases) {
        const Rect& r = c.rect;
        // Corner 0 is the centre and corners 1 to 4 go round the outline, so each triangle joins
        // the centre to one side and the last closes the ring back to corner 1. The corners stay
        // white so that the command's own colour decides the result, as it does for the rectangle.
        const auto fan = std::make_shared<Mesh>(Mesh{{{{r.x + r.width / 2, r.y + r.height / 2}, {}, kWhite},
                                                      {{r.x, r.y}, {}, kWhite},
                                                      {{r.x + r.width, r.y}, {}, kWhite},
                                                      {{r.x + r.width, r.y + r.height}, {}, kWhite},
                                                      {{r.x, r.y + r.height}, {}, kWhite}},
                                                     {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}});
        DrawList filled, triangles;
        filled.Add(RectCommand{r, c.color, 0, c.transform});
        triangles.Add(TrianglesCommand{fan, {}, c.color, c.transform});
        const Image rows = Draw(filled), expected = Draw(triangles);
        int covered = 0, differing = 0;
        for (int y = 0; y < rows.height; ++y) {
            for (int x = 0; x < rows.width; ++x) {
                // Two empty images would also agree, so the covered pixels are counted to prove
                // that something was drawn.
                if (!Near(rows.Pixel(x, y), kBlack)) ++covered;
                if (!Near(rows.Pixel(x, y), expected.Pixel(x, y))) ++differing;
            }
        }
        EXPECT_GT(covered, 0) << c.what;
        EXPECT_EQ(differing, 0) << c.what;
    }
}

TEST_F(ShapedDrawing, TurnedTextStaysInsideItsTurnedBox) {
    const auto layout = Label("<b>WWWWWWWW</b>", {.width = 400, .height = 100, .fontSize = 60});
    DrawList list;
    list.Add(TextCommand{kBar, layout, kWhite, kAllCharacters, kQuarterTurn});
    const Image image = Draw(list);
    // The region is the turned bar itself. The two below take the parts of the upright box left
    // and right of it, each kept 10 pixels away from the strip at x 490..590.
    EXPECT_GT(DifferingPixels(image, {490, 760, 100, 400}, kBlack), 3000) << "glyphs down the turned box";
    EXPECT_EQ(DifferingPixels(image, {340, 900, 140, 120}, kBlack), 0) << "none where the box was upright";
    EXPECT_EQ(DifferingPixels(image, {600, 900, 140, 120}, kBlack), 0);
}

TEST_F(ShapedDrawing, TrianglesSampleThePictureAndBlendCornerColours) {
    const PictureHandle redBlue = RedBlue("redblue.png");
    DrawList list;
    list.Add(TrianglesCommand{Quad({100, 100, 400, 200}), redBlue});
    // The same quad moved down and tinted half transparent: red over black turns dark red.
    list.Add(TrianglesCommand{Quad({100, 100, 400, 200}), redBlue, Color{1, 1, 1, 0.5f},
                              Affine::Translation({0, 300})});
    // One untextured triangle with a colour per corner, and one naming a corner that does
    // not exist, which is dropped alone.
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    list.Add(TrianglesCommand{std::make_shared<Mesh>(Mesh{
        {{{100, 800}, {}, red}, {{700, 800}, {}, green}, {{100, 1400}, {}, blue}}, {0, 1, 2, 0, 1, 7}})});
    const Image image = Draw(list);
    // The quad spans x 100..500, so x 200 is a quarter of the way across the picture, in its red
    // half, and x 400 is three quarters across, in the blue one.
    EXPECT_TRUE(Near(image.Pixel(200, 200), kRed));
    EXPECT_TRUE(Near(image.Pixel(400, 200), kBlue));
    EXPECT_TRUE(Near(image.Pixel(600, 200), kBlack));
    EXPECT_TRUE(Near(image.Pixel(200, 500), {128, 0, 0, 255}));
    // The points sit slightly inside the corners, where the other two colours already mix in: at
    // (110, 810) red has fallen to about 246, hence the wider tolerance of 12.
    EXPECT_TRUE(Near(image.Pixel(110, 810), kRed, 12));
    EXPECT_TRUE(Near(image.Pixel(680, 810), {0, 255, 0, 255}, 12));
    EXPECT_TRUE(Near(image.Pixel(110, 1380), kBlue, 12));
    EXPECT_TRUE(Near(image.Pixel(600, 1300), kBlack)) << "beyond the diagonal";

    CountingRenderer counter;
    counter.Render(list);
    // Two triangles for each of the three commands: the count takes in the one with the missing
    // corner, although it leaves no pixels.
    EXPECT_EQ(counter.LastFrame().triangles, 6);
}

TEST_F(ShapedDrawing, AMaskPictureLeavesItsCornersTransparent) {
    const PictureHandle disc = Disc("disc.png");
    DrawList list;
    list.Add(RectCommand{{0, 0, 1080, 1920}, Color{0, 0, 1, 1}});
    // The mask is stretched over the clip's rectangle, making a disc of radius 200 about (300,
    // 300). Point (300, 110) is 190 from the centre and inside; (110, 110) is about 269 away and
    // outside. Point (560, 300) lies beyond the rectangle altogether.
    list.Add(PushClipCommand{{100, 100, 400, 400}, {}, disc});
    list.Add(RectCommand{{0, 0, 1080, 1920}, Color{1, 0, 0, 1}});
    list.Add(PopClipCommand{});
    list.Add(RectCommand{{600, 100, 100, 100}, kWhite});  // the mask ends at its pop
    const Image image = Draw(list);
    EXPECT_TRUE(Near(image.Pixel(300, 300), kRed));
    EXPECT_TRUE(Near(image.Pixel(300, 110), kRed)) << "just inside the rim";
    for (const auto& [x, y] : {std::pair{110, 110}, {490, 110}, {110, 490}, {490, 490}, {560, 300}})
        EXPECT_TRUE(Near(image.Pixel(x, y), kBlue)) << "what lies beneath shows at " << x << "," << y;
    EXPECT_TRUE(Near(image.Pixel(650, 150), kWhitePixel));
}

TEST_F(ShapedDrawing, ATurnedClipKeepsTheTurnedShapeAndNestsInsideOthers) {
    DrawList list;
    list.Add(PushClipCommand{kBar, kQuarterTurn});
    list.Add(RectCommand{{0, 0, 1080, 1920}, kWhite});
    list.Add(PushAlphaCommand{0.5f});
    list.Add(RectCommand{{0, 1050, 1080, 200}, Color{1, 0, 0, 1}});  // half red over the white
    list.Add(PopAlphaCommand{});
    list.Add(PopClipCommand{});
    list.Add(PushClipCommand{{0, 1400, 1080, 100}});  // an upright clip cuts the turned one
    // This strip alone would cover y 1250..1650; together with the upright clip around it only y
    // 1400..1500 is left. So (540, 1450) is painted, while (540, 1550) is inside the turned shape
    // and still black.
    list.Add(PushClipCommand{{-200, -50, 400, 100}, Affine::Translation({540, 1450}) * Affine::Rotation(90)});
    list.Add(RectCommand{{0, 0, 1080, 1920}, Color{0, 0, 1, 0.5f}});
    list.Add(PopClipCommand{});
    list.Add(PopClipCommand{});
    const Image image = Draw(list);
    EXPECT_TRUE(Near(image.Pixel(540, 800), kWhitePixel));
    EXPECT_TRUE(Near(image.Pixel(540, 1100), {255, 128, 128, 255})) << "blended inside the clip";
    EXPECT_TRUE(Near(image.Pixel(700, 960), kBlack)) << "inside the upright box only";
    EXPECT_TRUE(Near(image.Pixel(700, 1100), kBlack));
    // Blue at half alpha over black gives 128. Applying the alpha a second time on the way through
    // the clips would give 64.
    EXPECT_TRUE(Near(image.Pixel(540, 1450), {0, 0, 128, 255})) << "half blue keeps its colour";
    EXPECT_TRUE(Near(image.Pixel(540, 1550), kBlack)) << "cut by the upright clip";
}

}  // namespace
}  // namespace engine::draw
