// The game's save file against independent code (IndependentCipher.h): each reads what
// the other wrote, and a headless run of the game repairs a save that holds garbage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "IndependentCipher.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/prefs/Preferences.h"
#include "engine/testing/EngineTest.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"

namespace {

using Json = nlohmann::json;

// Preferences are shared across the process, so they are reset both before and after each test;
// otherwise one test's values could reach the next.
class SaveFileCrossCheck : public engine::testing::EngineTest {
protected:
    SaveFileCrossCheck() { engine::prefs::ResetShared(); }
    ~SaveFileCrossCheck() override { engine::prefs::ResetShared(); }

    static std::filesystem::path SaveFile() {
        return engine::folders::PersistentData() / "Data" / "savegame.dat";
    }
    static const std::string& Phrase() { return Settings::Current().savePassPhrase; }
    // The returned reference points into an engine object, so it holds only until that object is
    // destroyed.
    Game& CreateGame() { return *engine::GameObject::Create("SaveGame")->AddComponent<Game>(); }
};

TEST_F(SaveFileCrossCheck, IndependentCodeReadsWhatTheGameWrote) {
    Game& game = CreateGame();
    // Numbers are stored as JSON strings, which is why the tree is later compared with "1234" in
    // quotes.
    game.SetInt("gems", 1234, &game.status(), "/status/gems");
    game.SetString("name", "Zo\xc3\xab", &game.GetBookNode("marivane_1"), "/library/marivane_1/name");
    game.SetString("broken", "\xff\xfe", &game.status());  // not UTF-8: printed as U+FFFD, never failing
    game.Save(false, true);

    const std::string file = engine::files::ReadWholeFile(SaveFile()).value();
    const auto reading = independent::ReadFile(file, Phrase());
    ASSERT_TRUE(reading);
    // Salt and IV make up 64 bytes, and padding always rounds up to the next block: a text of 100
    // bytes takes 100 / 32 + 1 = 4 blocks, so 192 bytes in all. A text of 96 bytes takes 4 blocks
    // too.
    EXPECT_EQ(reading->decodedSize, 64 + 32 * (reading->plain.size() / 32 + 1));
    EXPECT_EQ(reading->plain.find_first_of(" \n"), std::string::npos) << "compact JSON";
    const Json tree = Json::parse(reading->plain);
    EXPECT_EQ(tree["status"]["gems"], "1234");
    EXPECT_EQ(tree["library"]["marivane_1"]["name"], "Zo\xc3\xab");
    // Each of the two invalid bytes becomes its own U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(tree["status"]["broken"], "\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(tree["progress"]["version"], "7");
    EXPECT_FALSE(independent::ReadFile(file, "0000000000000000000000000000000A")) << "another phrase";
}

TEST_F(SaveFileCrossCheck, TheGameReadsWhatIndependentCodeWrote) {
    for (const bool withMark : {true, false}) {
        std::filesystem::create_directories(SaveFile().parent_path());
        std::string file = independent::WriteFile(
            R"({"status":{"gems":"77","tickets":"1"},"progress":{"version":"7"}})", Phrase());
        // The game also accepts a save without the mark, while independent::ReadFile insists on
        // it.
        if (!withMark) file.erase(0, independent::ByteOrderMark.size());
        // The stream is a temporary that closes here, so the file is complete before the game is
        // created and reads it.
        std::ofstream(SaveFile(), std::ios::binary) << file;
        Game& game = CreateGame();
        EXPECT_EQ(game.Gems(), 77) << withMark;
        EXPECT_EQ(game.Tickets(), 1) << withMark;
        // A file the game could not read would have been set aside under this name, so its absence
        // shows that the save was accepted.
        EXPECT_FALSE(std::filesystem::exists(SaveFile().string() + ".bad")) << withMark;
        // Removes this game so that the second turn starts with a new one, which has to read the
        // file without the mark.
        engine::Destroy(&game.Owner());
    }
}

// A run of the real program on a data folder whose save holds garbage.
TEST_F(SaveFileCrossCheck, AHeadlessRunSetsGarbageAsideAndWritesTheCipherForm) {
    // The program runs as a separate process, so its data, cache and cloud folders are passed to
    // it on the command line, all under this test's own folder.
    const std::filesystem::path data = engine.Folder() / "run" / "data";
    std::filesystem::create_directories(data / "Data");
    const std::string garbage = "garbage \x01\x02\x03 {not a save";
    std::ofstream(data / "Data" / "savegame.dat", std::ios::binary) << garbage;

    // The settings file named here does not exist, so the run is expected to use the default
    // settings, whose phrase the test takes from a fresh Settings object below. Single quotes keep
    // paths with spaces whole in the shell.
    const std::string command = "MARIVANE_SETTINGS_FILE=/nonexistent '" MARIVANE_BINARY
                                "' --headless --frames 30" +
                                std::string(" --data-dir '") + data.string() + "' --cache-dir '" +
                                (engine.Folder() / "run" / "cache").string() + "' --cloud-dir '" +
                                (engine.Folder() / "run" / "cloud").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_EQ(engine::files::ReadWholeFile(data / "Data" / "savegame.dat.bad"), garbage);
    // A missing file turns into an empty string, which lacks the mark, so ReadFile returns nothing
    // and the ASSERT below reports it.
    const std::string file = engine::files::ReadWholeFile(data / "Data" / "savegame.dat").value_or("");
    const auto reading = independent::ReadFile(file, Settings().savePassPhrase);
    ASSERT_TRUE(reading) << "byte-order mark, Base64 of salt 32, IV 32, Rijndael-256-CBC-PKCS7, PBKDF2 x14";
    const Json tree = Json::parse(reading->plain);
    EXPECT_EQ(tree["progress"]["version"], "7");
    // The garbage yields no values, so the run starts a new save, and that begins with 20 gems.
    EXPECT_EQ(tree["status"]["gems"], "20");
}

}  // namespace
