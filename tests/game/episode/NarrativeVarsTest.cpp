/*
 * Checks the persistent store of story variables: which files it loads, what it writes, and what
 * becomes of a file it cannot read. A test usually puts a file in the data folder before it
 * creates a store, because the store loads as soon as it is added to its object. The file is then
 * deciphered and compared with exact JSON text, so field order and spacing matter here. Tests that
 * change variables call Save() before they compare the file or load it into a second store.
 * Resetting a book depends on the current book, so that test has a fixture with the catalogue.
 */
#include "NarrativeVarsTest.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/CatalogueFixture.h"

namespace {

// Lacks the byte-order mark of an enciphered file, and is not JSON either; the byte \xff cannot
// occur in UTF-8 text.
constexpr const char* Garbage = "\x01\x02 not a store \xff";
// The keys "01" and "003" are the zero-padded forms under which GetSeasonVar(1) and GetEpisode(3)
// look.
constexpr const char* OneVariable =
    R"({"gameVersion":"1.2","seasons":{"01":{"episodes":{"003":{"var":{"$s01003_x":4}}}}},"globals":{}})";

TEST_F(NarrativeVarsTest, AFirstStartWritesAnEmptyStore) {
    NarrativeVars& vars = CreateStore();
    EXPECT_TRUE(vars.data.seasons.empty());
    EXPECT_EQ(Deciphered("vars.dat"), EmptyStore);
    EXPECT_TRUE(vars.Load()) << "the next start reads what the first wrote";
}

TEST_F(NarrativeVarsTest, EachStartingPointLoadsAStoreAndKeepsWhatItCannotRead) {
    // Has the byte-order mark and the cipher form of a real store, so that only the pass phrase
    // can make the load fail.
    const std::string wrongPhrase =
        "\xEF\xBB\xBF" + Encrypter::EncryptRijndael(OneVariable, "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ").value();
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool read;                       // the variable of OneVariable is there
        bool rewritten;                  // vars.dat now holds the empty store
        std::optional<std::string> bad;  // what vars.dat.bad holds afterwards
    };
    // Only a vars.dat with content that cannot be read is set aside. An empty one, or an
    // unreadable vars.json, is replaced by the empty store without leaving a vars.dat.bad.
    const Case cases[] = {
        {"enciphered store", [] { WriteData("vars.dat", Enciphered(OneVariable)); }, true, false,
         std::nullopt},
        {"only the plain first content", [] { WriteData("vars.json", OneVariable); }, true, false,
         std::nullopt},
        {"garbage", [] { WriteData("vars.dat", Garbage); }, false, true, Garbage},
        {"another pass phrase", [&] { WriteData("vars.dat", wrongPhrase); }, false, true, wrongPhrase},
        {"plain JSON in the .dat", [] { WriteData("vars.dat", OneVariable); }, false, true, OneVariable},
        {"garbage, older copy aside",
         [] {
             // The name for the copy is already taken, so the older copy has to survive and the
             // new garbage goes to vars.dat.bad.1.
             WriteData("vars.dat.bad", "older");
             WriteData("vars.dat", Garbage);
         },
         false, true, "older"},
        {"an empty file", [] { WriteData("vars.dat", ""); }, false, true, std::nullopt},
        {"garbage in the plain first content", [] { WriteData("vars.json", Garbage); }, false, true,
         std::nullopt},
        {"nothing at all", [] {}, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // Clears the data folder so that a copy set aside in one case cannot pass for the result
        // of the next.
        std::filesystem::remove_all(DataFile(""));
        c.prepare();
        // Taken before the store loads. In the vars.json case there is no vars.dat yet, so the
        // comparison below also shows that loading the plain file does not create one.
        const auto before = ReadData("vars.dat");
        NarrativeVars& vars = CreateStore();
        const NarrativeVars_Season* book = vars.GetSeasonVar(1);
        // A store without book 1 counts as not read; the check for null has to come before
        // GetEpisode.
        EXPECT_EQ(book && book->GetEpisode(3).var.contains("$s01003_x"), c.read) << c.what;
        if (c.rewritten) {
            EXPECT_EQ(Deciphered("vars.dat"), EmptyStore) << c.what;
        } else {
            EXPECT_EQ(ReadData("vars.dat"), before) << c.what << ": nothing is written";
        }
        EXPECT_EQ(ReadData("vars.dat.bad"), c.bad) << c.what;
        if (c.bad == "older") EXPECT_EQ(ReadData("vars.dat.bad.1"), Garbage) << "beside the older copy";
        if (c.bad) {
            EXPECT_EQ(vars.DebugLog(), "VARS DEBUG LOG:\n") << c.what << ": the store starts empty";
        }
        engine::Destroy(&vars.Owner());
    }
}

TEST_F(NarrativeVarsTest, StartUpLoadsTheStoreAndKeepsADamagedFileAside) {
    // Goes through the launch scene instead of CreateStore(), so it is the game's own store that
    // has to set the file aside.
    WriteData("vars.dat", Garbage);
    StartIn("1_Launch");
    ASSERT_NE(App::GetNarrativeVars(), nullptr);
    EXPECT_EQ(ReadData("vars.dat.bad"), Garbage);
    EXPECT_EQ(Deciphered("vars.dat"), EmptyStore);
}

TEST_F(NarrativeVarsTest, TextsThatAreNotAStoreAreSetAside) {
    // Well-formed JSON with a wrong shape or value. The two numbers do not fit a signed 64-bit
    // integer: 18446744073709551615 is 2^64 - 1, about twice the largest one.
    const char* texts[] = {
        "null",
        "[]",
        R"({"gameVersion":3})",
        R"({"seasons":[]})",
        R"({"seasons":{"01":{"episodes":{"003":[]}}}})",
        R"({"seasons":{"01":{"episodes":{"003":{"var":{"x":[1]}}}}}})",
        R"({"seasons":{"01":{"episodes":{"003":{"var":{"x":1e300}}}}}})",
        R"({"seasons":{"01":{"episodes":{"003":{"var":{"x":18446744073709551615}}}}}})",
        R"({"globals":{"a":1}})",
    };
    for (const char* text : texts) {
        std::filesystem::remove_all(DataFile(""));
        // Enciphered properly, so the refusal comes from the content and not from the file's form.
        WriteData("vars.dat", Enciphered(text));
        NarrativeVars& vars = CreateStore();
        EXPECT_EQ(Deciphered("vars.dat"), EmptyStore) << text;
        EXPECT_TRUE(ReadData("vars.dat.bad").has_value()) << text;
        engine::Destroy(&vars.Owner());
    }
}

TEST_F(NarrativeVarsTest, AStoreIsWrittenCompactlyInFieldOrderAndReadsBackTheSame) {
    // The fields come in another order than the store writes them, so the expected text shows that
    // saving does not just keep the order it read.
    WriteData("vars.dat", Enciphered(R"({"globals":{},"gameVersion":"1.2","seasons":{}})"));
    NarrativeVars& vars = CreateStore();
    // Book 2 is set before book 1, and episode 12 before 3, yet the file is sorted by key. Padding
    // with zeros makes the text order match the numbers: "003" comes before "012".
    vars.SetEpisodeVar(2, 1, "$s02001_n", std::int64_t{-7});
    vars.SetEpisodeVar(1, 12, "$s01012_t", std::string("Ana"));
    vars.SetEpisodeVar(1, 3, "$s01003_f", true);
    vars.SetEpisodeVar(1, 3, "$global_z", nullptr);
    vars.SetEpisodeVar(1, 3, "$s01003_f", false);  // replaces
    ASSERT_TRUE(vars.Save());

    const std::string expected =
        R"({"gameVersion":"1.2","seasons":{"01":{"episodes":{"003":{"var":{"$global_z":null,"$s01003_f":false}},)"
        R"("012":{"var":{"$s01012_t":"Ana"}}}},"02":{"episodes":{"001":{"var":{"$s02001_n":-7}}}}},"globals":{}})";
    EXPECT_EQ(Deciphered("vars.dat"), expected);

    NarrativeVars& again = CreateStore();
    EXPECT_EQ(again.data.gameVersion, "1.2");
    EXPECT_EQ(again.GetSeasonVar(1)->GetEpisode(12).var.at("$s01012_t"),
              NarrativeVarValue(std::string("Ana")));
    // Saving what was just loaded must give the same text again, or the file would change from one
    // start to the next.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(Deciphered("vars.dat"), expected);
}

TEST_F(NarrativeVarsTest, EpisodeRecordsAreClearedAndDeletedOnlyInBooksThatHaveOne) {
    NarrativeVars& vars = CreateStore();
    EXPECT_EQ(vars.GetSeasonVar(1), nullptr);
    EXPECT_FALSE(vars.ClearEpisode(1, 3));
    EXPECT_FALSE(vars.DeleteLevel(1, 3));
    EXPECT_TRUE(vars.data.seasons.empty()) << "neither creates a record";

    vars.SetEpisodeVar(1, 2, "$s01002_a", std::int64_t{1});
    vars.SetEpisodeVar(1, 4, "$s01004_b", std::int64_t{2});
    const NarrativeVars_Season& book = *vars.GetSeasonVar(1);
    EXPECT_TRUE(book.GetEpisode(3).var.empty());
    EXPECT_FALSE(book.episodes.contains("003")) << "a missing record is not added by looking";

    // The book now exists, so clearing episode 3 adds an empty record, and clearing 4 empties the
    // one it has. Deleting takes the key away altogether, so the file below lists 003 and 004 but
    // not 002.
    EXPECT_TRUE(vars.ClearEpisode(1, 3));
    EXPECT_TRUE(vars.ClearEpisode(1, 4));
    EXPECT_TRUE(vars.DeleteLevel(1, 2));
    EXPECT_TRUE(vars.DeleteLevel(1, 9)) << "a missing episode is no error";
    ASSERT_TRUE(vars.Save());
    EXPECT_EQ(
        Deciphered("vars.dat"),
        R"({"gameVersion":"gameVersionTBD","seasons":{"01":{"episodes":{"003":{"var":{}},"004":{"var":{}}}}},)"
        R"("globals":{}})");
}

TEST_F(NarrativeVarsTest, EpisodeCodesAndCloudKeys) {
    EXPECT_EQ(NarrativeVars::GetEpisodeCode(1, 3), "$s01003");
    // Two digits for the book and three for the episode are minimum widths: 1000 is written in
    // full and not cut.
    EXPECT_EQ(NarrativeVars::GetEpisodeCode(12, 120), "$s12120");
    EXPECT_EQ(NarrativeVars::GetEpisodeCode(1, 1000), "$s011000");
    EXPECT_EQ(NarrativeVars::GetCloudSafeKey("$s01003_x_affinity_trait"), "*s01003_x_affinity_trait");
    // The sign is replaced wherever it occurs, not just at the start, and a missing key stays
    // missing.
    EXPECT_EQ(NarrativeVars::GetCloudSafeKey("$a$b$"), "*a*b*");
    EXPECT_EQ(NarrativeVars::GetCloudSafeKey(std::nullopt), std::nullopt);
}

TEST_F(NarrativeVarsTest, TheDebugListingShowsEveryRecord) {
    NarrativeVars& vars = CreateStore();
    vars.SetEpisodeVar(1, 3, "$s01003_f", true);
    vars.SetEpisodeVar(1, 3, "$s01003_n", std::int64_t{5});
    vars.SetEpisodeVar(1, 3, "$s01003_z", nullptr);
    // Leaves an empty record, which the listing shows as a level line with nothing below it. The
    // null variable above likewise keeps its line, with no value after the "=".
    vars.ClearEpisode(1, 4);
    EXPECT_EQ(vars.DebugLog(),
              "VARS DEBUG LOG:\n"
              "+ Season = 01\n"
              "        + Level = 003\n"
              "          + $s01003_f = True\n"
              "          + $s01003_n = 5\n"
              "          + $s01003_z = \n"
              "        + Level = 004\n");
}

// Sets up the built-in catalogue, through which App::BookIntId() can turn the current book's name
// into the number that the records are kept under.
class NarrativeVarsBookTest : public gametest::CatalogueTest {
protected:
    NarrativeVarsBookTest() : CatalogueTest(Resources::BuiltIn) { EXPECT_TRUE(Library().Init()); }
};

TEST_F(NarrativeVarsBookTest, ResettingTheCurrentBookDropsOnlyItsRecord) {
    NarrativeVars& vars = *engine::GameObject::Create("Vars")->AddComponent<NarrativeVars>();
    vars.SetEpisodeVar(1, 3, "$s01003_x", std::int64_t{1});
    vars.SetEpisodeVar(2, 1, "$s02001_y", std::int64_t{2});
    ASSERT_TRUE(vars.Save());

    App::book = "marivane_1";
    ASSERT_EQ(App::BookIntId(), 1);
    // Takes no book: it goes by App::book, which therefore has to be set first. The check of
    // BookIntId() above keeps a failed lookup from looking like a failed reset.
    vars.ResetSeason();
    ASSERT_TRUE(vars.Save());
    // A second store reads the file afresh, so the missing book 1 is a fact of the saved data and
    // not just of the first store's memory.
    NarrativeVars& reloaded = *engine::GameObject::Create("Again")->AddComponent<NarrativeVars>();
    EXPECT_EQ(reloaded.GetSeasonVar(1), nullptr);
    ASSERT_NE(reloaded.GetSeasonVar(2), nullptr);
    EXPECT_TRUE(reloaded.GetSeasonVar(2)->GetEpisode(1).var.contains("$s02001_y"));
}

}  // namespace
