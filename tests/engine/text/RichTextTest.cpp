/*
 * Checks how tagged source text becomes styled runs, and how characters are counted once tags are
 * removed. Table-driven cases compare the plain text and the count for valid tags, malformed tags
 * and UTF-8 input. The remaining tests look at run styles and offsets, literal mode, prefixes and
 * colour values. Throughout, a character is a decoded code point, not a byte.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

struct PlainCase {
    const char* source;
    const char* plain;
    int characters;
};

class RichTextPlain : public ::testing::TestWithParam<PlainCase> {};

TEST_P(RichTextPlain, ShowsTextWithoutTagsAndCountsItsCharacters) {
    const RichText rich = ParseRichText(GetParam().source);
    EXPECT_EQ(rich.Plain(), GetParam().plain);
    EXPECT_EQ(rich.characterCount, GetParam().characters);
    // The standalone counter must agree with the parser, so both are held to the same expected
    // number.
    EXPECT_EQ(CountVisibleCharacters(GetParam().source), GetParam().characters);
}

// A br tag turns into a newline and counts as one character: "Big", the break and "small" give 3 +
// 1 + 5 = 9. A closing tag with no opening one is dropped, as in "stray".
INSTANTIATE_TEST_SUITE_P(Tags, RichTextPlain,
                         ::testing::Values(PlainCase{"Hello", "Hello", 5},
                                           PlainCase{"<b>Hi</b> there", "Hi there", 8},
                                           PlainCase{"<B>Up</B> <I>it</i>", "Up it", 5},
                                           PlainCase{"<color=#ff8800>Orange</color>", "Orange", 6},
                                           PlainCase{"<color=#FF880080>half</color> seen", "half seen", 9},
                                           PlainCase{"<color=lightblue>sky</color>", "sky", 3},
                                           PlainCase{"<color=\"red\">red</color>", "red", 3},
                                           PlainCase{"<size=50>Big</size><br>small", "Big\nsmall", 9},
                                           PlainCase{"line\nbreak", "line\nbreak", 10},
                                           PlainCase{"</b>stray", "stray", 5}, PlainCase{"", "", 0}));

// A tag that cannot be understood is shown as typed and its characters are counted. In the second
// case the 11 characters of "<color=#12>" stay and "x" makes 12, while the well-formed closing tag
// still disappears. In "<<b>x</b>" only the first bracket is literal, since a valid tag starts at
// the second.
INSTANTIATE_TEST_SUITE_P(
    MalformedStaysText, RichTextPlain,
    ::testing::Values(PlainCase{"a < b > c", "a < b > c", 9},
                      PlainCase{"<color=#12>x</color>", "<color=#12>x", 12},
                      PlainCase{"<color=#gg0000>x", "<color=#gg0000>x", 16},
                      PlainCase{"<color=pink>x", "<color=pink>x", 13},
                      PlainCase{"<u>under</u>", "<u>under</u>", 12}, PlainCase{"<size=0>x", "<size=0>x", 9},
                      PlainCase{"<size=big>x", "<size=big>x", 11}, PlainCase{"<<b>x</b>", "<x", 2},
                      PlainCase{"unclosed <b", "unclosed <b", 11}, PlainCase{"<>", "<>", 2}));

// The first case decodes 2 + 3 + 3 + 4 bytes into 4 characters. In the bad sequences each
// offending byte becomes its own U+FFFD, so two bytes count as 2. The last case turns the tab into
// a space and drops the carriage return, giving 3 + 1 + 4 + 1 = 9.
INSTANTIATE_TEST_SUITE_P(
    Utf8, RichTextPlain,
    ::testing::Values(PlainCase{"\xC3\xA9<i>\xE6\x97\xA5\xE6\x9C\xAC</i>\xF0\x9F\x98\x80",
                                "\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80", 4},
                      PlainCase{"a\xFF"
                                "b",
                                "a\xEF\xBF\xBD"
                                "b",
                                3},                                          // invalid byte
                      PlainCase{"\xE6\x97", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},  // cut short
                      PlainCase{"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},  // overlong "/"
                      PlainCase{"tab\there\r\n", "tab here\n", 9}));

TEST(RichText, StylesNestAndEachRunKnowsItsFirstCharacter) {
    const RichText rich = ParseRichText(
        "<b>bold <i>both</i></b> <color=red>a<color=#0000ff80>b</color>c</color><size=48>d</size>");
    ASSERT_EQ(rich.runs.size(), 7u);
    const std::vector<std::string> texts{"bold ", "both", " ", "a", "b", "c", "d"};
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(rich.runs[i].text, texts[i]) << i;

    EXPECT_TRUE(rich.runs[0].style.bold);
    EXPECT_FALSE(rich.runs[0].style.italic);
    EXPECT_TRUE(rich.runs[1].style.bold && rich.runs[1].style.italic);
    EXPECT_EQ(rich.runs[2].style, TextStyle{});
    EXPECT_EQ(rich.runs[3].style.color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(rich.runs[4].style.color, Color::FromBytes(0, 0, 255, 0x80));
    // Closing the inner colour returns to the enclosing red, not to no colour, so open colours
    // have to nest like a stack.
    EXPECT_EQ(rich.runs[5].style.color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(rich.runs[6].style.color, std::nullopt);
    EXPECT_EQ(rich.runs[6].style.size, 48.0f);

    // Each offset is the sum of the lengths before it, without tags: "bold " is 5 and "both" is 4,
    // so the lone space starts at 9. The last run starts at 13 and has one character, giving the
    // total of 14.
    const std::vector<int> firsts{0, 5, 9, 10, 11, 12, 13};
    for (std::size_t i = 0; i < firsts.size(); ++i) EXPECT_EQ(rich.runs[i].firstCharacter, firsts[i]) << i;
    EXPECT_EQ(rich.characterCount, 14);
}

TEST(RichText, OffMeansEveryCharacterIsLiteral) {
    const RichText rich = ParseRichText("<b>x</b><br>", false);
    ASSERT_EQ(rich.runs.size(), 1u);
    EXPECT_EQ(rich.Plain(), "<b>x</b><br>");
    // With tags off, everything counts: 3 + 1 + 4 + 4 = 12, and br produces no line break.
    EXPECT_EQ(rich.characterCount, 12);
    EXPECT_FALSE(rich.runs[0].style.bold);
}

TEST(RichText, PlainPrefixStopsAfterTheGivenCharactersAcrossRunsAndCodePoints) {
    const RichText rich = ParseRichText("<b>H\xC3\xA9l</b>lo");
    EXPECT_EQ(rich.Plain(0), "");
    EXPECT_EQ(rich.Plain(2), "H\xC3\xA9");
    // The first run holds three characters, so the fourth comes from the unstyled run after it. A
    // limit past the end, as below, gives the whole text.
    EXPECT_EQ(rich.Plain(4), "H\xC3\xA9ll");
    EXPECT_EQ(rich.Plain(99), "H\xC3\xA9llo");
}

TEST(RichText, TagColourValues) {
    EXPECT_EQ(ParseTagColor("#ff8800"), Color::FromBytes(0xFF, 0x88, 0x00));
    EXPECT_EQ(ParseTagColor("#FF880040"), Color::FromBytes(0xFF, 0x88, 0x00, 0x40));
    EXPECT_EQ(ParseTagColor("orange"), Color::FromBytes(0xFF, 0xA5, 0x00));
    EXPECT_EQ(ParseTagColor("Grey"), ParseTagColor("gray"));
    // Five and seven digits, a non-hex digit, a missing "#" and an unknown name each give no
    // colour, not a partly read one.
    for (const char* bad : {"", "#", "#12345", "#1234567", "#ff88zz", "ff8800", "pink"}) {
        EXPECT_EQ(ParseTagColor(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace engine::text
