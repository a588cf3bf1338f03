/*
 * Checks how configuration values are found in two JSON documents, a remote one that each case
 * sets and a built-in one read from Data/Config. A lookup tries the remote document first, goes on
 * to the built-in one where the path is missing or null, and ends at a default given by the caller
 * or held in the code. A value of the wrong kind stops the search, so it yields the default and
 * not the built-in value. The last fixture reads the shipped document instead and holds it against
 * those code defaults.
 */
#include <gtest/gtest.h>

#include "game/core/config/Config.h"
#include "game/core/settings/Settings.h"
#include "support/CatalogueFixture.h"

namespace {

// A built-in "Data/Config" of the test's own; the remote document as each case sets it.
class ConfigTest : public gametest::CatalogueTest {
protected:
    // May be called again within a test to replace the document. A built-in text that was already
    // read needs Config::CleanInstance() afterwards before the new one counts.
    void BuiltIn(std::string_view json) {
        Write("Data/Config.json", json);
        Publish();
    }
};

TEST_F(ConfigTest, TypedReadsTakeOnlyTheirKindAndTheRemoteDocumentFirst) {
    // The built-in values differ from both the remote ones and the defaults, so a result shows its
    // source. For "int", 5 is remote, 3 would be built-in and -1 is the default.
    BuiltIn(R"({"S": {"int": 3, "float": 1.5, "text": "local", "bool": true, "null": 4, "onlyLocal": 8}})");
    struct Case {
        const char* remote;  // the remote document's "S" object
        const char* key;
        // All four typed reads run on the same path. A number in decimal form gives 0 here, which
        // is neither the default -1 nor the built-in 3, and 2.7 is not cut down to 2.
        int asInt;
        float asFloat;
        const char* asText;
        // The number 1 does not count as true. The built-in "bool" is true, so a false result also
        // shows that the read did not fall through to it.
        bool asBool;
    };
    // Defaults: int -1, float -1.5, text "dflt", bool false.
    const Case cases[] = {
        {R"({"int": 5})", "int", 5, 5.0f, "dflt", false},
        {R"({"int": -5})", "int", -5, -5.0f, "dflt", false},
        {R"({"int": 2.0})", "int", 0, 2.0f, "dflt", false},  // an integer read takes the integer form only
        {R"({"int": 2.7})", "int", 0, 2.7f, "dflt", false},
        {R"({"int": 99999999999})", "int", -1, 99999999999.0f, "dflt", false},  // beyond int: the default
        {R"({"int": "5"})", "int", -1, -1.5f, "5", false},  // wrong kind: the default, not the built-in 3
        {R"({"text": "remote"})", "text", -1, -1.5f, "remote", false},
        {R"({"bool": false})", "bool", -1, -1.5f, "dflt", false},
        {R"({"bool": 1})", "bool", 1, 1.0f, "dflt", false},
        {R"({"null": null})", "null", 4, 4.0f, "dflt", false},  // null falls through to the built-in
        {R"({})", "onlyLocal", 8, 8.0f, "dflt", false},
        {R"({})", "float", 0, 1.5f, "dflt", false},
        {R"({})", "bool", -1, -1.5f, "dflt", true},
        {R"({})", "missing", -1, -1.5f, "dflt", false},
    };
    for (const Case& c : cases) {
        // The case's object becomes the whole remote document under "S", so nothing of the
        // previous case is left to answer for this one.
        Config::UpdateConfigRemote(std::string(R"({"S": )") + c.remote + "}");
        const std::string path = std::string("S/") + c.key;
        EXPECT_EQ(Config::SafeGetInt(path, -1), c.asInt) << c.remote << " " << c.key;
        EXPECT_FLOAT_EQ(Config::SafeGetFloat(path, -1.5f), c.asFloat) << c.remote << " " << c.key;
        EXPECT_EQ(Config::SafeGetString(path, "dflt"), c.asText) << c.remote << " " << c.key;
        EXPECT_EQ(Config::SafeGetBool(path, false), c.asBool) << c.remote << " " << c.key;
    }
}

TEST_F(ConfigTest, PathsWalkObjectsOnly) {
    BuiltIn(R"({"Lives": {"maxLives": 3}})");
    // The remote "Lives" is a number, so the walk cannot step into it to find maxLives. The remote
    // document then has no answer for that path and the built-in 3 is used.
    Config::UpdateConfigRemote(R"({"Lives": 7, "A": {"B": {"C": 1}}})");
    EXPECT_EQ(Config::SafeGetInt("Lives/maxLives", 0), 3) << "a remote number is not an object";
    EXPECT_EQ(Config::SafeGetInt("A/B/C", 0), 1);
    // A path that ends on an object gives the whole subtree, compared here by value.
    EXPECT_EQ(Config::GetJsonNode("A/B"), Config::Json::parse(R"({"C": 1})"));
    EXPECT_FALSE(Config::GetJsonNode(""));
    // C holds the number 1, so there is nothing below it for D to name.
    EXPECT_FALSE(Config::GetJsonNode("A/B/C/D"));
    // This lookup takes its source and a path already split into names, so it runs without either
    // document.
    EXPECT_FALSE(Config::GetJsonNodeValue(Config::Json::object(), {"A"})) << "an empty source";
}

TEST_F(ConfigTest, RemoteDocumentsReplaceEachOtherUnlessEmpty) {
    BuiltIn(R"({"Lives": {"maxLives": 3, "minutesToRecover": 30}})");
    Config::UpdateConfigRemote(R"({"Lives": {"maxLives": 4}})");
    // An empty text is ignored altogether, so the 4 from the line before must survive it.
    Config::UpdateConfigRemote("");
    EXPECT_EQ(Config::TicketsMaxAmount(), 4) << "an empty text keeps the previous document";
    EXPECT_EQ(Config::TicketsMinutesToRecover(), 30) << "a member the remote lacks comes from the built-in";
    // Unlike the empty text, a malformed one discards the earlier 4. A null or an array has no
    // members to offer either, so in each pass the built-in 3 shows through.
    for (const char* unusable : {"{not json", "null", "[]"}) {
        Config::UpdateConfigRemote(unusable);
        EXPECT_EQ(Config::TicketsMaxAmount(), 3) << unusable;
    }
}

TEST_F(ConfigTest, ABuiltInDocumentAppearingLaterIsFound) {
    Config::UpdateConfigRemote(R"({"Other": 1})");
    // Neither document holds the setting yet, so this is the code's default. The failed search
    // must not be remembered, or the document published next would go unnoticed.
    EXPECT_EQ(Config::TicketsMaxAmount(), 2);
    BuiltIn(R"({"Lives": {"maxLives": 3}})");
    EXPECT_EQ(Config::TicketsMaxAmount(), 3);
    BuiltIn("{broken");
    // The built-in document with 3 has been read by now, so it has to be dropped before the broken
    // text can take its place.
    Config::CleanInstance();
    EXPECT_EQ(Config::TicketsMaxAmount(), 2) << "unparsable acts as empty";
}

TEST_F(ConfigTest, TicketSettingsThatCannotWorkFallBackToTheirDefaults) {
    // The built-in 3 and 30 differ from the code's 2 and 120, which shows where a refused setting
    // lands: an unusable remote value skips the built-in document and goes straight to the code's
    // default.
    BuiltIn(R"({"Lives": {"maxLives": 3, "minutesToRecover": 30}})");
    struct Case {
        const char* lives;
        int cap, minutes;
    };
    const Case cases[] = {
        {R"({"maxLives": 5, "minutesToRecover": 45})", 5, 45},
        {R"({"maxLives": 0, "minutesToRecover": 0})", 2, 120},     // 0 minutes would divide by zero
        {R"({"maxLives": -1, "minutesToRecover": -10})", 2, 120},  // negative minutes would spend tickets
        {R"({"maxLives": 2.0, "minutesToRecover": 1.5})", 2, 120},
        {R"({"maxLives": "5", "minutesToRecover": "60"})", 2, 120},  // not the built-in 3 and 30
    };
    for (const Case& c : cases) {
        Config::UpdateConfigRemote(std::string(R"({"Lives": )") + c.lives + "}");
        EXPECT_EQ(Config::TicketsMaxAmount(), c.cap) << c.lives;
        EXPECT_EQ(Config::TicketsMinutesToRecover(), c.minutes) << c.lives;
    }
}

TEST_F(ConfigTest, PremiumPricesGoByTheHeadOfThePriceMarks) {
    // Only the general price and the one for B are set, so A and C show the code's 25 and 15. D
    // has no price of its own and takes the general 12, as do the lower-case "a" and the empty
    // mark.
    BuiltIn(R"({"Narrative": {"gemsPremiumChoice": 12, "gemsPremiumChoiceB": 22}})");
    const struct {
        // Only the first mark decides: {"B", "A"} costs B's 22, not A's 25.
        std::deque<std::string> marks;
        int gems;
    } cases[] = {
        {{}, 12},    {{"A"}, 25}, {{"B", "A"}, 22}, {{"C"}, 15},
        {{"D"}, 12}, {{"E"}, 5},  {{"a"}, 12},      {{""}, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Config::PremiumOptionPrice(c.marks), c.gems)
            << (c.marks.empty() ? "none" : c.marks.front());
    }
}

// The setting is a string that itself holds JSON, so it is parsed twice: once as part of the
// document and once as a list of items.
TEST_F(ConfigTest, TheShareRewardAcceptsSingleQuotesAndFallsBackToSeventyFiveGems) {
    struct Case {
        const char* setting;  // the JSON text of "Misc/shareAppRewardJSON"
        std::vector<std::pair<std::string, int>> items;
    };
    // Swapping every single quote for a double one would not do. An apostrophe inside a
    // double-quoted text has to stay, an escaped one has to lose its backslash, and double quotes
    // inside a single-quoted text must not end it. An empty list, a cut-off text, items of the
    // wrong kind and a setting that is no string all give the 75 gems.
    const Case cases[] = {
        {R"("[{'key':'gems','quantity': 75}]")", {{"gems", 75}}},
        {R"("[{'key':'lives','quantity':2},{\"key\":\"gems\",\"quantity\":5}]")",
         {{"lives", 2}, {"gems", 5}}},
        {R"("[{'key':'it\\'s','quantity':1}]")", {{"it's", 1}}},
        {R"("[{\"key\":\"it's\",\"quantity\":1}]")", {{"it's", 1}}},  // an apostrophe in a double-quoted text
        {R"("[{'key':'say \"hi\"','quantity':1}]")", {{"say \"hi\"", 1}}},
        {R"("[]")", {{"gems", 75}}},
        {R"("[{'key':")", {{"gems", 75}}},
        {R"("[{'quantity':'many'}]")", {{"gems", 75}}},
        {R"("[1, 2]")", {{"gems", 75}}},
        {R"(12)", {{"gems", 75}}},
    };
    for (const Case& c : cases) {
        Config::UpdateConfigRemote(std::string(R"({"Misc": {"shareAppRewardJSON": )") + c.setting + "}}");
        // Plain pairs can be compared as a whole, so a missing, extra or reordered item fails the
        // case.
        std::vector<std::pair<std::string, int>> items;
        for (const GameItem& item : Config::GetShareAppReward()) items.emplace_back(item.key, item.quantity);
        EXPECT_EQ(items, c.items) << c.setting;
    }
}

TEST_F(ConfigTest, TheShareLinkDefaultsToTheSetting) {
    // Compared with the current settings and not with a fixed text, so the test holds whatever
    // link the build carries.
    EXPECT_EQ(Config::GetShareAppLink(), Settings::Current().shareAppLink);
    Config::UpdateConfigRemote(R"({"Misc": {"shareAppLink": "https://example.invalid/x"}})");
    EXPECT_EQ(Config::GetShareAppLink(), "https://example.invalid/x");
}

// The shipped document: every named setting is there with the code's default.
class ShippedConfigTest : public gametest::CatalogueTest {
protected:
    // Serves the shipped resources, so these tests write no document of their own.
    ShippedConfigTest() : CatalogueTest(Resources::BuiltIn) {}
};

TEST_F(ShippedConfigTest, HoldsEveryNamedSettingWithItsCodeDefault) {
    const struct {
        const char* path;
        Config::Json value;
    } settings[] = {
        {"Lives/maxLives", 2},
        {"Lives/minutesToRecover", 120},
        {"Misc/restartEpisodeCost", 1},
        {"Misc/restartVolumeCost", 1},
        {"Game/dailyRefreshHours", 24},
        {"Game/remainderNotificationMins", 1440},
        {"Narrative/gemsPremiumChoiceA", 25},
        {"Narrative/gemsPremiumChoiceB", 20},
        {"Narrative/gemsPremiumChoiceC", 15},
        {"Narrative/gemsPremiumChoiceE", 5},
        {"Narrative/gemsPremiumChoice", 10},
        {"Ads/enabled", true},
        {"Misc/minutesBetweenInboxFetch", 60},
        {"Misc/shareapplevelappear", 23},
        {"Misc/shareAppRewardJSON", "[{'key':'gems','quantity': 75}]"},
        {"Misc/gameUpdateRewardGems", 1},
        {"Misc/defaultBook", "marivane_1"},
        {"Misc/rateUsFirstTime", 2},
        {"Misc/rateUsNextTimesIncrement", 6},
    };
    // Raw nodes are read on purpose: a typed read would hide a missing member by returning the
    // default. A default changed in the code has to be changed in the shipped document and in this
    // table too.
    for (const auto& s : settings) EXPECT_EQ(Config::GetJsonNode(s.path), s.value) << s.path;
    // A link in the document would be found before the one in Settings and so override it.
    EXPECT_FALSE(Config::GetJsonNode("Misc/shareAppLink")) << "the link is a setting of the build";

    const auto reward = Config::GetGameUpdateGemsAsReward();
    // Stops the test here if the list is empty, since the next lines index into it. The one gem
    // expected below matches Misc/gameUpdateRewardGems in the table.
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].type(), GameItemType::gems);
    EXPECT_EQ(reward[0].quantity, 1);
}

}  // namespace
