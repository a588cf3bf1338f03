/*
 * Exercises loading the save from different states of the data folder. CreateGame reads
 * savegame.dat, enciphered or plain, falls back to the older savegame.json, and otherwise starts
 * from the default tree in the resources. A .dat with content that cannot be used is kept as
 * savegame.dat.bad when the default replaces it. Files must be written before CreateGame, since
 * the load happens there; the tests then look at the tree, the dirty flag and the files.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SaveGameTest.h"
#include "engine/resources/Resources.h"

namespace {

using GameLoadTest = SaveGameTest;

constexpr const char* Garbage = "\x01\x02 not a save \xff";

// What a load leaves behind: the gems it reads, and the files.
struct Expected {
    int gems;
    bool rewritten;                  // savegame.dat now holds the default tree, enciphered
    std::optional<std::string> bad;  // what savegame.dat.bad holds afterwards
    bool dirty = false;              // the tree is on no disk yet: the first save point writes it
};

TEST_F(GameLoadTest, EachStartingPointLoadsATreeAndKeepsWhatItCannotRead) {
    // A well-formed save under a different pass phrase: if it were read after all, gems would be 9
    // instead of the default 20. It stands outside the table because its row needs it both as the
    // file and as the expected .bad content.
    const std::string wrongPhrase =
        "\xEF\xBB\xBF" +
        Encrypter::EncryptRijndael(R"({"status":{"gems":"9"}})", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ").value();
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Expected expected;
    };
    // The readable rows use gems from 55 to 58, so the number tells which file was read; 20 is the
    // default tree's own amount.
    const Case cases[] = {
        {"enciphered file",
         [] { WriteData("savegame.dat", Enciphered(R"({"status":{"gems":"55"}})")); },
         {55, false, std::nullopt}},
        {"plain JSON in the .dat",
         [] { WriteData("savegame.dat", R"({"status":{"gems":"56"}})"); },
         {56, false, std::nullopt}},
        {"only the old plain file",
         [] { WriteData("savegame.json", R"({"status":{"gems":"57"}})"); },
         {57, false, std::nullopt}},
        {"enciphered old plain file",
         [] { WriteData("savegame.json", Enciphered(R"({"status":{"gems":"58"}})")); },
         {58, false, std::nullopt}},
        {"an empty object", [] { WriteData("savegame.dat", "{}"); }, {20, true, "{}"}},
        {"garbage", [] { WriteData("savegame.dat", Garbage); }, {20, true, Garbage}},
        {"another pass phrase", [&] { WriteData("savegame.dat", wrongPhrase); }, {20, true, wrongPhrase}},
        {"a JSON list", [] { WriteData("savegame.dat", R"(["status"])"); }, {20, true, R"(["status"])"}},
        {"garbage, older copy aside",
         [] {
             WriteData("savegame.dat.bad", "older");
             WriteData("savegame.dat", Garbage);
         },
         {20, true, "older"}},
        {"garbage in the old plain file",
         [] { WriteData("savegame.json", Garbage); },
         {20, true, std::nullopt}},
        {"an empty file", [] { WriteData("savegame.dat", ""); }, {20, false, std::nullopt, true}},
        {"nothing at all", [] {}, {20, false, std::nullopt, true}},
    };
    for (const Case& c : cases) {
        // Wipes the data folder, or a .dat or .bad from the previous row would change what this
        // one loads.
        std::filesystem::remove_all(DataFile(""));
        c.prepare();
        // Empty when there is no savegame.dat, so the comparison further down also proves that
        // loading did not create one.
        const auto before = ReadData("savegame.dat");
        Game& game = CreateGame();
        EXPECT_TRUE(game.isDataReady) << c.what;
        EXPECT_EQ(game.Gems(), c.expected.gems) << c.what;
        EXPECT_EQ(game.dirty, c.expected.dirty) << c.what;
        if (c.expected.rewritten) {
            const Json saved = SavedTree();
            ASSERT_TRUE(saved.is_object()) << c.what;
            EXPECT_EQ(saved["progress"]["version"], "7") << c.what;
            EXPECT_EQ(saved["status"]["gems"], "20") << c.what;
        } else {
            EXPECT_EQ(ReadData("savegame.dat"), before) << c.what << ": nothing is written";
        }
        EXPECT_EQ(ReadData("savegame.dat.bad"), c.expected.bad) << c.what;
        if (c.expected.bad == "older")
            EXPECT_EQ(ReadData("savegame.dat.bad.1"), Garbage) << "beside the older copy";
        engine::Destroy(&game.Owner());
    }
}

// Written once by independent code with the shipped pass phrase: every install's saves
// depend on that phrase, so it must never change.
TEST_F(GameLoadTest, ASaveOfTheFirstReleaseStillLoads) {
    const auto fixture = engine::files::ReadWholeFile(std::filesystem::path(MARIVANE_TEST_DIR) / "core" /
                                                      "save" / "fixtures" / "first-release-savegame.dat");
    ASSERT_TRUE(fixture);
    // Put in place as savegame.dat so that it takes the ordinary load path; the absent .bad below
    // shows that it was read and not set aside for the default.
    WriteData("savegame.dat", *fixture);
    Game& game = CreateGame();
    EXPECT_EQ(game.Gems(), 45);
    EXPECT_EQ(game.GetString("name", &game.GetBookNode("marivane_1")), "Ana");
    EXPECT_EQ(game.TimestampLong(), 1'700'000'000);
    EXPECT_EQ(ReadData("savegame.dat.bad"), std::nullopt);
}

TEST_F(GameLoadTest, WithoutAnyTreeTheStoreStaysNotReady) {
    std::filesystem::create_directories(engine.Folder() / "no-resources");
    // An empty resource root takes away the default tree, the last fallback, so the load has
    // nothing to start from.
    engine::Resources::SetRoot(engine.Folder() / "no-resources");
    Game& game = CreateGame();
    EXPECT_FALSE(game.isDataReady);
    EXPECT_TRUE(game.Savegame.is_null());
    // Even a forced save must not write here, or a null tree would become the player's save file.
    game.Save(true, true);
    EXPECT_EQ(ReadData("savegame.dat"), std::nullopt);
    EXPECT_FALSE(game.LoadAll()) << "a later call finds nothing either";
}

TEST_F(GameLoadTest, RepairsRunAtLoadAndOnlyTheEmptyBookKeySaves) {
    // This tree needs two repairs: dots in closet keys and the levels branch. In hair.a.b both
    // dots become @, shoes@x is already right, and the entries keep their order.
    WriteData("savegame.dat", Enciphered(R"({"status":{"gems":"30"},"levels":{"1":"2"},
        "library":{"marivane_1":{"closet_unlocks":{"hair.a.b":"2","shoes@x":"30","eyes.c":"1"},
                                 "closet_used":{"hair.a.b":"1"}},
                   "sunreach_5":{"closet_used":{"hair.z":"1"}}}})"));
    Game& game = CreateGame();
    const Json& book = game.Savegame["library"]["marivane_1"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : book["closet_unlocks"].items())
        keys.push_back(key + "=" + value.get<std::string>());
    EXPECT_EQ(keys, (std::vector<std::string>{"hair@a@b=2", "shoes@x=30", "eyes@c=1"}));
    EXPECT_TRUE(book["closet_used"].contains("hair@a@b"));
    EXPECT_TRUE(game.Savegame["library"]["sunreach_5"]["closet_used"].contains("hair.z"))
        << "only the first book";
    EXPECT_FALSE(game.Savegame.contains("levels"));
    EXPECT_FALSE(game.dirty);
    EXPECT_TRUE(game.dictToUpload.empty());
    EXPECT_TRUE(SavedTree().contains("levels")) << "these repairs do not save";

    // Removing an empty book key does reach the disk during the load, with no Save call here. Gems
    // of 31 show that the rest of the tree was kept.
    WriteData("savegame.dat", Enciphered(R"({"status":{"gems":"31"},"library":{"":{"name":"x"},"b":{}}})"));
    Game& second = CreateGame();
    EXPECT_FALSE(second.Savegame["library"].contains(""));
    const Json saved = SavedTree();
    ASSERT_TRUE(saved.is_object());
    EXPECT_FALSE(saved["library"].contains("")) << "an empty book key is removed and saved";
    EXPECT_EQ(saved["status"]["gems"], "31");
}

}  // namespace
