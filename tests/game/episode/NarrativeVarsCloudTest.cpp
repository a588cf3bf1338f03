/*
 * Round-trips the variable store through its cloud form, a tree of season, episode and variable
 * name. LoadFromCloud checks the whole text first and only then replaces the store and writes both
 * files, while GetFullCloudDictionary produces the tree that it accepts. The tests compare the
 * memory, the files and the exported tree.
 */
#include <gtest/gtest.h>

#include "NarrativeVarsTest.h"

namespace {

using NarrativeVarsCloudTest = NarrativeVarsTest;
using Json = nlohmann::ordered_json;

TEST_F(NarrativeVarsCloudTest, ARestoredTreeReplacesTheStoreWithNormalisedKeys) {
    NarrativeVars& vars = CreateStore();
    // Season 1 is also in the tree but episode 2 is not, so its disappearance shows that the
    // restore replaces and does not merge.
    vars.SetEpisodeVar(1, 2, "$s01002_local", std::int64_t{1});
    // Asterisks in names become dollar signs, and numbers are padded: season "1" becomes "01",
    // episode "3" becomes "003". Seasons or episodes that are not numbers, are negative or are too
    // large are skipped without failing the load. Fractions round with halves going to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    const std::string tree = R"({"1":{"3":{"*s01003_x*y":2,"*global_t":"Ana","f":true,"n":null},
                                      "abc":{"*s01000_skipped":1}},
                                 "abc":{"1":{"*s99001_skipped":1}},
                                 "02":{"001":{"*s02001_w":2.5,"*s02001_v":3.5}},
                                 "-1":{"1":{"neg":1}},
                                 "99999999999":{"1":{"huge":1}}})";
    ASSERT_TRUE(vars.LoadFromCloud(tree));

    const std::string expected =
        R"({"gameVersion":"gameVersionTBD","seasons":{"01":{"episodes":{"003":{"var":{"$global_t":"Ana",)"
        R"("$s01003_x$y":2,"f":true,"n":null}}}},"02":{"episodes":{"001":{"var":{"$s02001_v":4,"$s02001_w":2}}}}},)"
        R"("globals":{}})";
    EXPECT_EQ(Deciphered("vars.dat"), expected);
    EXPECT_EQ(Deciphered("backup_vars.dat"), tree) << "the raw text, exactly";
    EXPECT_EQ(vars.GetSeasonVar(1)->GetEpisode(2).var.size(), 0u) << "the old store is gone";
}

TEST_F(NarrativeVarsCloudTest, TextThatIsNotAVarsTreeChangesNothing) {
    NarrativeVars& vars = CreateStore();
    vars.SetEpisodeVar(1, 2, "$s01002_a", std::int64_t{1});
    // Saved first so that vars.dat exists and each rejected text can be compared with its exact
    // bytes.
    ASSERT_TRUE(vars.Save());
    const auto before = ReadData("vars.dat");
    const char* texts[] = {
        "",
        "not json",
        "null",
        "[1]",
        R"({"1":5})",
        R"({"1":{"3":[]}})",
        R"({"1":{"3":{"x":{"a":1}}}})",
        R"({"abc":{"3":{"x":[1]}}})",  // even under a key that would be skipped
    };
    for (const char* text : texts) {
        EXPECT_FALSE(vars.LoadFromCloud(text)) << text;
        EXPECT_TRUE(vars.GetSeasonVar(1)->GetEpisode(2).var.contains("$s01002_a")) << text;
        EXPECT_EQ(ReadData("vars.dat"), before) << text;
        EXPECT_FALSE(ReadData("backup_vars.dat").has_value()) << text;
    }
}

TEST_F(NarrativeVarsCloudTest, TheFullUploadFormIsTheStoreWithCloudSafeNamesAndRestoresToItself) {
    NarrativeVars& vars = CreateStore();
    vars.SetEpisodeVar(1, 3, "$s01003_x", std::int64_t{3});
    vars.SetEpisodeVar(1, 3, "$global_$t", std::string("a$b"));
    vars.SetEpisodeVar(2, 1, "$s02001_f", false);
    // Leaves episode 4 present but empty, which the export shows as "004":{}.
    vars.ClearEpisode(1, 4);

    const Json tree = vars.GetFullCloudDictionary();
    // Only names are rewritten; the dollar sign inside the value "a$b" stays.
    EXPECT_EQ(tree, Json::parse(R"({"01":{"003":{"*global_*t":"a$b","*s01003_x":3},"004":{}},
                                    "02":{"001":{"*s02001_f":false}}})"));

    ASSERT_TRUE(vars.LoadFromCloud(tree.dump()));
    Json expected = tree;
    expected["01"].erase("004");
    EXPECT_EQ(vars.GetFullCloudDictionary(), expected)
        << "the same store, but the cloud keeps no empty episode";
}

}  // namespace
