/*
 * Checks how parsed rich text is placed in a box: wrapping, line breaks, alignment, mixed styles
 * and measuring. Expected positions are computed from the same FontCache that the layout uses, so
 * the tests hold no fixed glyph sizes. They still need a real font installed, except for the last
 * test, which uses a cache pointed at a missing folder.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // The defaults match the 40 pixel regular text that most tests lay out; other sizes or faces
    // must be passed in.
    float Width(std::string_view s, int size = 40, FontFace face = FontFace::Regular) {
        return fonts.Width(face, size, s);
    }
    static std::string Joined(const TextLayout& layout) {
        std::string all;
        for (const auto& run : layout.runs) all += run.text;
        return all;
    }
    TextLayout Layout(std::string_view source, TextBox box) {
        return LayoutText(fonts, ParseRichText(source), box);
    }

    FontCache fonts;
};

TEST_F(TextLayoutTest, OneLineWithoutWrapKeepsTheFontsWidthAndLineHeight) {
    const TextLayout layout = Layout("Hello world", {.width = 0, .fontSize = 40});
    // Without a font the widths would be zero and the comparisons below could pass without proving
    // anything, so the test stops here.
    ASSERT_GT(Width("Hello world"), 0) << "DejaVu Sans must be installed";
    EXPECT_EQ(layout.lineCount, 1);
    ASSERT_EQ(layout.runs.size(), 1u);
    EXPECT_FLOAT_EQ(layout.width, Width("Hello world"));
    EXPECT_FLOAT_EQ(layout.height, fonts.Metrics(FontFace::Regular, 40).lineSkip);
    // A baseline is measured from the top of the box, so the first line's is the font's ascent.
    EXPECT_FLOAT_EQ(layout.runs[0].baseline, fonts.Metrics(FontFace::Regular, 40).ascent);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsTheSpaceAtTheWrap) {
    // The 5 extra pixels leave room for "one two" but not for the next word, which forces the
    // first wrap right after it.
    const float box = Width("one two") + 5;
    const TextLayout layout = Layout("one two three four", {.width = box, .fontSize = 40});
    ASSERT_GE(layout.lineCount, 2);
    std::vector<float> baselines;
    for (const auto& run : layout.runs) {
        // The half pixel allows for rounding in the summed widths.
        EXPECT_LE(run.x + run.width, box + 0.5f) << run.text;
        EXPECT_NE(run.text.front(), ' ') << run.text;
        baselines.push_back(run.baseline);
    }
    EXPECT_EQ(layout.runs[0].text, "one two");
    EXPECT_LT(baselines.front(), baselines.back());
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenCharacters) {
    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    const TextLayout layout = Layout(word, {.width = 100, .fontSize = 40});
    EXPECT_GT(layout.lineCount, 2);
    // Joining the runs must give back the word exactly, which shows that breaking inside it
    // neither loses nor repeats a character.
    EXPECT_EQ(Joined(layout), word);
    for (const auto& run : layout.runs) EXPECT_LE(run.width, 100.5f) << run.text;
    // Even a box narrower than one character makes progress, one character a line.
    EXPECT_EQ(Layout("abc", {.width = 1, .fontSize = 40}).lineCount, 3);
}

TEST_F(TextLayoutTest, LineBreaksMakeLinesIncludingEmptyAndTrailingOnes) {
    const float skip = fonts.Metrics(FontFace::Regular, 40).lineSkip;
    EXPECT_EQ(Layout("a\n\nb", {.fontSize = 40}).lineCount, 3);
    EXPECT_EQ(Layout("a<br>b", {.fontSize = 40}).lineCount, 2);
    const TextLayout trailing = Layout("a\n", {.fontSize = 40});
    // A trailing newline opens a second, empty line that also adds to the height, whereas empty
    // source below has no lines at all.
    EXPECT_EQ(trailing.lineCount, 2);
    EXPECT_FLOAT_EQ(trailing.height, 2 * skip);
    EXPECT_EQ(Layout("", {.fontSize = 40}).lineCount, 0);
}

TEST_F(TextLayoutTest, AlignsEachLineAndTheBlockInTheBox) {
    const float w = Width("Hi");
    const FontMetrics m = fonts.Metrics(FontFace::Regular, 40);
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float x, baseline;
    };
    // The free space is split by alignment: with a text width of 40 in the 300 wide box, x would
    // be 0, 130 and 260. Vertically the line height is taken from 200 in the same way, and the
    // ascent is then added to get from the line's top to its baseline.
    for (const Case& c : {Case{HorizontalAlignment::Left, VerticalAlignment::Top, 0, m.ascent},
                          Case{HorizontalAlignment::Center, VerticalAlignment::Middle, (300 - w) / 2,
                               (200 - m.lineSkip) / 2 + m.ascent},
                          Case{HorizontalAlignment::Right, VerticalAlignment::Bottom, 300 - w,
                               200 - m.lineSkip + m.ascent}}) {
        const TextLayout layout =
            Layout("Hi", {.width = 300, .height = 200, .fontSize = 40, .horizontal = c.h, .vertical = c.v});
        ASSERT_EQ(layout.runs.size(), 1u);
        EXPECT_FLOAT_EQ(layout.runs[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.runs[0].baseline, c.baseline);
    }
}

TEST_F(TextLayoutTest, StyledRunsSitSideBySideAndTheTallestFontSetsTheLine) {
    const TextLayout layout = Layout("<size=80>A</size><b>b</b>c", {.fontSize = 40});
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[0].pixelSize, 80);
    EXPECT_EQ(layout.runs[1].face, FontFace::Bold);
    EXPECT_FLOAT_EQ(layout.runs[1].x, layout.runs[0].width);
    EXPECT_FLOAT_EQ(layout.runs[2].x, layout.runs[0].width + layout.runs[1].width);
    // The smaller runs share the baseline of the size 80 text; using their own ascent would lift
    // them above it.
    for (const auto& run : layout.runs)
        EXPECT_FLOAT_EQ(run.baseline, fonts.Metrics(FontFace::Regular, 80).ascent);
    EXPECT_FLOAT_EQ(layout.height, fonts.Metrics(FontFace::Regular, 80).lineSkip);
    // Tags take no index, so "A", "b" and "c" are characters 0, 1 and 2.
    EXPECT_EQ(layout.runs[2].firstCharacter, 2);
}

TEST_F(TextLayoutTest, MeasureGivesThePreferredSize) {
    const RichText rich = ParseRichText("short\na longer line");
    const TextSize natural = MeasureText(fonts, rich, 40);
    EXPECT_FLOAT_EQ(natural.width, Width("a longer line"));
    EXPECT_FLOAT_EQ(natural.height, 2 * fonts.Metrics(FontFace::Regular, 40).lineSkip);
    // This limit is too narrow for the second line, so "line" has to wrap. The text gets taller
    // while its width stays within the limit.
    const TextSize narrow = MeasureText(fonts, rich, 40, Width("a longer"));
    EXPECT_LE(narrow.width, Width("a longer"));
    EXPECT_GT(narrow.height, natural.height);
}

// With no font every glyph has zero width, so nothing reaches the 100 pixel limit and the two
// lines come from the newline alone.
TEST(TextLayoutWithoutFonts, StillLaysOutLinesWithZeroWidth) {
    FontCache none("/nonexistent-font-folder");
    const TextLayout layout = LayoutText(none, ParseRichText("a b\nc"), {.width = 100, .fontSize = 40});
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_EQ(layout.width, 0);
}

}  // namespace
}  // namespace engine::text
