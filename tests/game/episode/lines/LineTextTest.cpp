/*
 * Checks the text steps that turn a script line into what the player reads: inline values,
 * variables, gendered alternatives and restored colons. The functions get their data through
 * callbacks, so From and Variables stand in for the cast, the language table and the episode's
 * variables.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/episode/lines/LineText.h"

namespace {

// The returned lookup owns its table, so it can outlive this call. An unknown key gives nullopt,
// which lets the caller keep its own text.
lines::TextLookup From(std::map<std::string, std::string, std::less<>> table) {
    return [table = std::move(table)](std::string_view key) -> std::optional<std::string> {
        const auto it = table.find(key);
        if (it == table.end()) return std::nullopt;
        return it->second;
    };
}

// Unlike From, an unknown name gives an empty string, so an unset variable vanishes from the line.
lines::VariableText Variables(std::map<std::string, std::string, std::less<>> values) {
    return [values = std::move(values)](std::string_view name) {
        const auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    };
}

TEST(LineTextTest, InlineValuesNamingTheCastBecomeTheirNames) {
    const auto cast = From({{"leo", "leo"}, {"ANNA", "anna"}});
    const std::vector<std::string> values{"leo", "3", "ANNA"};
    // "leo" and "ANNA" are found in the cast and capitalised, "3" is not and stays. Only indexes 0
    // to 2 exist, so {3} is left as written.
    EXPECT_EQ(lines::SubstituteInlineValues("{0} has {1} roses, {0} and {2}; {3}", values, cast),
              "Leo has 3 roses, Leo and Anna; {3}");
    EXPECT_EQ(lines::SubstituteInlineValues("{0}", values, nullptr), "leo");
}

TEST(LineTextTest, VariablesAreReplacedAndTranslated) {
    const auto variables = Variables({{"$name", "Kim"}, {"$place", "loc_pool"}});
    const auto language = From({{"loc_pool", "the pool"}});
    // The value is looked up in the language table afterwards: "loc_pool" becomes "the pool",
    // "Kim" has no entry and stays. Each "|" becomes a line break.
    EXPECT_EQ(lines::ReplaceVariables("{$name}, meet me at {$place}.|Now, {$name}!", variables, language),
              "Kim, meet me at the pool.\nNow, Kim!");
    EXPECT_EQ(lines::ReplaceVariables("{$unset}|", variables, nullptr), "\n");
    EXPECT_EQ(lines::ReplaceVariables("", variables, language), "");
}

TEST(LineTextTest, ReplacementEndsOnMarkersThatCannotBeClosedOrKeepComingBack) {
    const auto variables = Variables({{"$loop", "a{$loop}"}, {"$x", "X"}});
    // Each pass puts the marker back: ten passes, then the text is left as it stands.
    EXPECT_EQ(lines::ReplaceVariables("{$loop}", variables, nullptr), "aaaaaaaaaa{$loop}");
    // No "}" after the marker: nothing more can be replaced, and the line still ends.
    EXPECT_EQ(lines::ReplaceVariables("{$x} and {$x|", variables, nullptr), "X and {$x\n");
    // The name reaches up to the next "}", whatever lies between.
    EXPECT_EQ(lines::ReplaceVariables("{$y {$x}", variables, nullptr), "");
}

TEST(LineTextTest, GenderedAlternatives) {
    struct Case {
        const char* text;
        bool male;
        const char* shown;
    } const cases[] = {
        {"he$$she", true, "he"},      {"he$$she", false, "she"},       {" $$he$$she$$it ", true, "he"},
        {"Hi $$ you", false, " you"}, {"just one", false, "just one"}, {"$$only$$", true, "only"},
        {" $$ ", true, " $$ "},  // no piece at all: unchanged
    };
    // Blank pieces are dropped before choosing, so " $$he$$she$$it " offers "he" first; male takes
    // the first piece, female the second. Spaces inside a kept piece survive, as in " you".
    for (const Case& c : cases) EXPECT_EQ(lines::ChooseByGender(c.text, c.male), c.shown) << c.text;
}

TEST(LineTextTest, ColonsComeBackAfterTheHeaderIsGone) {
    EXPECT_EQ(lines::RestoreColons("10(MC)30 or 11(MC)00"), "10:30 or 11:00");
}

}  // namespace
