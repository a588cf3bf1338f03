/*
 * Checks how a script line is taken apart before it is shown. ParseTalkHeader splits a header such
 * as "anna_happy" into key, expression and flags; RouteLine finds that header before the colon,
 * picks the speaker's panel by its key and returns the remaining text.
 */
#include <gtest/gtest.h>

#include "game/episode/lines/LineHeader.h"

namespace {

using lines::Speaker;

struct HeaderCase {
    const char* header;
    const char* key;
    const char* expression;
    bool thinking;
    bool noname;
};

TEST(LineHeaderTest, HeadersGiveKeyExpressionAndFlags) {
    // The key is the first part in lower case, and empty parts are skipped, so "anna__sad" has
    // two. With two or three parts the last is the expression, even when it is a flag word; with
    // four, as in "anna_a_b_c", there is none, though a flag still counts.
    const HeaderCase cases[] = {
        {"anna_happy", "anna", "happy", false, false},
        {"Anna_HAPPY", "anna", "happy", false, false},
        {"anna_thinking_happy", "anna", "happy", true, false},
        {"anna_happy_thinking", "anna", "thinking", true, false},
        {"anna_thinking", "anna", "thinking", true, false},
        {"anna_noname", "anna", "noname", false, true},
        {"anna_thinking_noname", "anna", "noname", true, false},  // only the first flag counts
        {"anna_a_b_c", "anna", "", false, false},
        {"anna_noname_x_thinking", "anna", "", false, true},
        {"anna", "anna", "", false, false},
        {"anna__sad", "anna", "sad", false, false},
    };
    for (const HeaderCase& c : cases) {
        const lines::TalkHeader header = lines::ParseTalkHeader(c.header);
        EXPECT_EQ(header.key, c.key) << c.header;
        EXPECT_EQ(header.expression, c.expression) << c.header;
        EXPECT_EQ(header.thinking, c.thinking) << c.header;
        EXPECT_EQ(header.noname, c.noname) << c.header;
    }
}

TEST(LineHeaderTest, TheKeyChoosesThePanel) {
    // "stranger" stands for a key nobody registered: it still goes to the Cabaner panel and does
    // not fall back to the narrator.
    const std::pair<const char*, Speaker> cases[] = {
        {"me: Hi", Speaker::Player},         {"PLAYER_happy: Hi", Speaker::Player},
        {"srtext: Hi", Speaker::SRText},     {"text: Hi", Speaker::Narrator},
        {"Narrator: Hi", Speaker::Narrator}, {"leo_angry: Hi", Speaker::Cabaner},
        {"stranger: Hi", Speaker::Cabaner},
    };
    for (const auto& [line, speaker] : cases) {
        const lines::RoutedLine routed = lines::RouteLine(line);
        EXPECT_EQ(routed.speaker, speaker) << line;
        ASSERT_TRUE(routed.header) << line;
        EXPECT_EQ(routed.text, "Hi") << line;
    }
}

TEST(LineHeaderTest, ColonsSplitOffTheHeaderOnly) {
    // Only the first colon ends the header. Later ones are joined again as ": ", so "a :b" comes
    // out as "a: b", trimmed at both ends.
    const lines::RoutedLine player = lines::RouteLine("  me:  a :b  ");
    EXPECT_EQ(player.speaker, Speaker::Player);
    EXPECT_EQ(player.text, "a: b");

    // Two words before a colon make no header, so the full sentence stays as narration under the
    // key "narrator".
    const lines::RoutedLine diary = lines::RouteLine("Dear diary: today");
    EXPECT_EQ(diary.speaker, Speaker::Narrator);
    ASSERT_TRUE(diary.header);
    EXPECT_EQ(diary.header->key, "narrator");
    EXPECT_EQ(diary.text, "Dear diary: today");

    const lines::RoutedLine narration = lines::RouteLine(" The sun sets. ");
    EXPECT_EQ(narration.speaker, Speaker::Narrator);
    EXPECT_FALSE(narration.header);  // the narrator panel keeps its plate and expression
    EXPECT_EQ(narration.text, "The sun sets.");

    EXPECT_EQ(lines::RouteLine("anna: 10(MC)30").text, "10(MC)30");  // restored after the split
    // A header with nothing behind it gives an empty text, not the header itself.
    EXPECT_EQ(lines::RouteLine("anna:").text, "");
}

}  // namespace
