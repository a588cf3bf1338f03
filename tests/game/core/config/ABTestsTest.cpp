/*
 * Feeds JSON payloads to the experiment settings and checks both the answers and what the save
 * game keeps of them. A value once received holds against later payloads, within a run and,
 * through the save, in the next. CleanInstance drops the state in memory, so what is answered
 * after it has come from the save. The last test covers the merge that keeps existing values, on
 * plain JSON and without the fixture.
 */
#include <gtest/gtest.h>

#include "game/core/config/ABTests.h"
#include "game/core/config/JSONObjectMarivane.h"
#include "support/CatalogueFixture.h"

namespace {

class ABTestsTest : public gametest::CatalogueTest {
protected:
    ABTestsTest() : CatalogueTest(Resources::BuiltIn) {}
    using Json = JSONObjectMarivane::Json;
};

TEST_F(ABTestsTest, ANarrativeVariantIsReadCleanAndNeverChangesOnceReceived) {
    // "B " is trimmed and lower-cased to "b". The keys are text in the payload and numbers in the
    // query.
    ABTests::LoadTestNarrative(R"({"5": {"3": "B "}})");
    EXPECT_EQ(ABTests::AB_Narrative(5, 3), "b");
    EXPECT_FALSE(Save().dirty) << "stored and saved";
    // Merged into the first payload: 5/3 keeps its "b" against the new "a", while 5/4 is new and
    // is taken.
    ABTests::LoadTestNarrative(R"({"5": {"3": "a", "4": "C"}, "6": {"1": 2}})");
    EXPECT_EQ(ABTests::AB_Narrative(5, 3), "b");
    EXPECT_EQ(ABTests::AB_Narrative(5, 4), "c");
    EXPECT_EQ(ABTests::AB_Narrative(6, 1), "") << "not a text";
    EXPECT_EQ(ABTests::AB_Narrative(5, 9), "");
    EXPECT_EQ(ABTests::AB_Narrative(7, 1), "");

    // The next run reads what the save kept.
    ABTests::CleanInstance();
    EXPECT_EQ(ABTests::AB_Narrative(5, 3), "b");
    EXPECT_EQ(ABTests::AB_Narrative(5, 4), "c");
}

TEST_F(ABTestsTest, PayloadsThatSayNothingAreIgnored) {
    // Empty text, an empty object, broken JSON, and valid JSON that is not an object: none may
    // throw or leave anything in the save.
    for (const char* payload : {"", "{}", "{broken", "[1, 2]", "\"b\""}) {
        ABTests::LoadTestNarrative(payload);
        ABTests::LoadTestS5UnlockAllCloset(payload);
    }
    EXPECT_TRUE(Save().ABNarrative().empty());
    EXPECT_FALSE(ABTests::AB_S5UnlockAllCloset());
    // The text "true" is not the boolean, so it does not switch the unlock on.
    ABTests::LoadTestS5UnlockAllCloset(R"({"enabled": "true"})");
    EXPECT_FALSE(ABTests::AB_S5UnlockAllCloset());
}

TEST_F(ABTestsTest, TheWardrobeUnlockOnlyEverTurnsOn) {
    ABTests::LoadTestS5UnlockAllCloset(R"({"enabled": false})");
    EXPECT_FALSE(ABTests::AB_S5UnlockAllCloset());
    EXPECT_FALSE(Save().ABS5UnlockAllCloset());
    ABTests::LoadTestS5UnlockAllCloset(R"({"enabled": true})");
    EXPECT_TRUE(ABTests::AB_S5UnlockAllCloset());
    EXPECT_TRUE(Save().ABS5UnlockAllCloset());
    EXPECT_FALSE(Save().dirty) << "saved";
    ABTests::LoadTestS5UnlockAllCloset(R"({"enabled": false})");
    EXPECT_TRUE(ABTests::AB_S5UnlockAllCloset());
    ABTests::CleanInstance();
    EXPECT_TRUE(ABTests::AB_S5UnlockAllCloset()) << "from the save";
}

// The left side wins wherever it has a value. Objects are merged key by key at each depth, but
// arrays are not joined: [1] against [2, 3] stays [1]. Where the kinds differ the left one stays
// whole, and a null on the left takes over the right.
TEST(JSONObjectMarivaneTest, MergingKeepsEveryValueAlreadyThere) {
    using Json = JSONObjectMarivane::Json;
    const struct {
        const char* left;
        const char* right;
        const char* merged;
    } cases[] = {
        {"null", R"({"a": 1})", R"({"a": 1})"},
        {R"({"a": 1})", R"({"a": 2, "b": 3})", R"({"a": 1, "b": 3})"},
        {R"({"a": {"x": 1}})", R"({"a": {"x": 2, "y": 3}})", R"({"a": {"x": 1, "y": 3}})"},
        {R"({"a": [1]})", R"({"a": [2, 3]})", R"({"a": [1]})"},
        {R"({"a": 1})", R"({"a": {"x": 2}})", R"({"a": 1})"},
        {R"([1])", R"({"a": 1})", R"([1])"},
    };
    for (const auto& c : cases) {
        JSONObjectMarivane left{std::string_view(c.left)};
        left.MergeNoOverwrite(JSONObjectMarivane{std::string_view(c.right)});
        EXPECT_EQ(left.json, Json::parse(c.merged)) << c.left << " + " << c.right;
    }
    EXPECT_TRUE(JSONObjectMarivane(std::string_view("{nope")).IsNull());
    // 100 nested arrays are valid JSON but are refused and read as null; 10 are accepted, so the
    // depth limit lies between.
    EXPECT_TRUE(JSONObjectMarivane(std::string(100, '[') + std::string(100, ']')).IsNull()) << "too deep";
    EXPECT_FALSE(JSONObjectMarivane(std::string(10, '[') + std::string(10, ']')).IsNull());
}

}  // namespace
