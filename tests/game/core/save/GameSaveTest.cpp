/*
 * Follows a save from a changed value to the disk and on to the cloud. Save writes the tree when
 * it is dirty or forced, stamps times and a summary into it, and starts a one-second wait after
 * which the paths in dictToUpload are sent. Accepted paths leave the map; refused ones stay for
 * the next upload. StepSeconds moves engine time and deviceMs the device clock, so the tests
 * decide separately when the wait ends and which timestamp is written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SaveGameTest.h"
#include "engine/resources/Resources.h"
#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Version.h"
#include "game/core/time/NetworkTime.h"

namespace {

class GameSaveTest : public SaveGameTest {
protected:
    GameSaveTest() {
        NetworkTime::SetDeviceClock([this] { return deviceMs; });
    }

    // Milliseconds, while the save holds seconds: this start is written as "1700000000". The clock
    // callback reads the field anew, so a test moves time by changing it.
    std::int64_t deviceMs = 1'700'000'000'000;
};

TEST_F(GameSaveTest, OnlyAChangeOrForceWritesAndSchedulesAnUpload) {
    const std::string stored = Enciphered(R"({"status":{"gems":"20"}})");
    WriteData("savegame.dat", stored);
    Game& game = CreateGame();
    // The tree came from disk unchanged, so there is nothing to write; two seconds would be long
    // enough for an upload, had one been scheduled.
    game.Save(false, true);
    engine.StepSeconds(2);
    EXPECT_EQ(ReadData("savegame.dat"), stored);
    EXPECT_TRUE(game.dictToUpload.empty()) << "no upload ran";

    game.Save(true, true);
    EXPECT_EQ(SavedTree()["progress"]["timestamp"], "1700000000");
    engine.StepSeconds(1.1);
    EXPECT_EQ(game.dictToUpload.count("/progress/summary"), 1u)
        << "the upload ran, refused: nobody is signed in";
}

TEST_F(GameSaveTest, TheFirstSaveStampsCreationOnceAndUpdateTsAloneRenewsTheTimestamp) {
    Game& game = CreateGame();
    game.SetInt("gems", 25, &game.status(), "/status/gems");
    game.Save(false, true);
    Json saved = SavedTree();
    EXPECT_EQ(saved["status"]["creationts"], "1700000000");
    EXPECT_EQ(saved["status"]["creationversion"], std::string(ApplicationVersion));
    EXPECT_EQ(saved["progress"]["summary"], "25;2;0;marivane_1;1");
    EXPECT_FALSE(game.dirty);

    deviceMs += 60'000;
    game.SetInt("gems", 26, &game.status(), "/status/gems");
    // False as the second argument writes the new gems but leaves the timestamp of the first save.
    // The clock has moved by 60 seconds, which the forced save below turns into 1700000060.
    game.Save(false, false);
    saved = SavedTree();
    EXPECT_EQ(saved["progress"]["timestamp"], "1700000000");
    EXPECT_EQ(saved["status"]["creationts"], "1700000000");
    EXPECT_EQ(saved["progress"]["summary"], "26;2;0;marivane_1;1");

    game.Save(true, true);
    EXPECT_EQ(SavedTree()["progress"]["timestamp"], "1700000060");
    EXPECT_EQ(SavedTree()["status"]["creationts"], "1700000000");
}

TEST_F(GameSaveTest, ABurstOfSavesUploadsOnceASecondAfterTheLastWithEveryPath) {
    Game& game = CreateGame();
    const std::string player = RunBackendWithPlayer();
    ASSERT_FALSE(player.empty());
    game.SetInt("gems", 21, &game.status(), "/status/gems");
    game.Save();
    engine.StepSeconds(0.2);
    game.SetInt("ticket_episodes", 3, &game.GetBookNode("marivane_1"), "/library/marivane_1/ticket_episodes");
    game.Save();
    engine.StepSeconds(0.2);
    game.SetString("closet_id", "4", &game.bookCloset(), "library/marivane_1/closet/closet_id");
    game.Save();

    // The saves came at 0, 0.2 and 0.4 seconds. This step ends at 1.3, more than a second after
    // the first two but not after the last; the next one, to 1.5, crosses 1.4 and the upload
    // carries the three changes.
    engine.StepSeconds(0.9);
    EXPECT_FALSE(game.dictToUpload.empty()) << "the wait restarts with every save";
    engine.StepSeconds(0.2);
    EXPECT_TRUE(game.dictToUpload.empty()) << "accepted";
    // Both sides are parsed again as the sorting json type, so member order cannot fail the
    // comparison. The closet path came without a leading slash and still lands under the same
    // book.
    EXPECT_EQ(nlohmann::json::parse(CloudNode(player).dump()), nlohmann::json::parse(R"({
        "library":{"marivane_1":{"closet":{"closet_id":"4"},"ticket_episodes":"3"}},
        "progress":{"summary":"21;2;0;marivane_1;3","timestamp":"1700000000"},
        "status":{"creationts":"1700000000","creationversion":")" + std::string(ApplicationVersion) +
                                                                                     R"(","gems":"21"}})"));
}

TEST_F(GameSaveTest, RefusedPathsWaitForTheNextAcceptedUpload) {
    Game& game = CreateGame();
    game.SetInt("gems", 22, &game.status(), "/status/gems");
    game.Save();
    engine.StepSeconds(1.1);
    EXPECT_EQ(game.dictToUpload.count("/status/gems"), 1u) << "refused: the backend is not running";

    const std::string player = RunBackendWithPlayer();
    // A different path changes here, yet the cloud must receive gems as well, because the refused
    // path was kept in the map.
    game.SetInt("payer", 1, &game.status(), "/status/payer");
    game.Save();
    engine.StepSeconds(1.1);
    EXPECT_TRUE(game.dictToUpload.empty());
    const Json status = CloudNode(player + "/status");
    EXPECT_EQ(status["gems"], "22");
    EXPECT_EQ(status["payer"], "1");
}

TEST_F(GameSaveTest, AFailedWriteKeepsTheTreeDirtyAndStillUploads) {
    Game& game = CreateGame();
    std::filesystem::remove_all(DataFile(""));
    // A plain file named Data stands where the folder should be, so no savegame.dat can be created
    // inside it.
    std::ofstream(engine::folders::PersistentData() / "Data") << "a file where the folder belongs";
    game.SetInt("gems", 23, &game.status(), "/status/gems");
    game.Save();
    EXPECT_TRUE(game.dirty);
    engine.StepSeconds(1.1);
    EXPECT_EQ(game.dictToUpload.count("/progress/summary"), 1u) << "the upload wait ran";

    std::filesystem::remove(engine::folders::PersistentData() / "Data");
    game.Save();  // no new change, but still dirty
    EXPECT_FALSE(game.dirty);
    EXPECT_EQ(SavedTree()["status"]["gems"], "23");
}

TEST_F(GameSaveTest, DeletingAutosavesTriesEveryFileAndNeverLeavesTheDataFolder) {
    auto* library = engine::GameObject::Create("Catalogue")->AddComponent<LibraryData>();
    App::_library = library;
    {  // a catalogue of these keys, from a resource root of the test's own
        // The root is swapped just for Init and then put back, since CreateGame below needs the
        // built-in default tree.
        const auto builtIn = engine::Resources::Root();
        const auto root = engine.Folder() / "catalogue";
        std::filesystem::create_directories(root / "Books");
        std::ofstream(root / "Books" / "myLibrary.json")
            << R"({"groups": {"s": {"books": {"marivane_1": {}, "/../../outside": {}, "sunreach_5": {}}}}})";
        engine::Resources::SetRoot(root);
        ASSERT_TRUE(library->Init());
        engine::Resources::SetRoot(builtIn);
    }
    // From Data, the key "/../../outside" gives Autosave_/../../outside.json: into Autosave_, back
    // to Data, then out to its parent. The files planted there would be deleted if that path were
    // followed.
    WriteData("Autosave_/here", "lets the path \"Autosave_/../..\" resolve");
    WriteData("Autosave_marivane_1.json/locked", "a folder: cannot be deleted");
    WriteData("Autosave_marivane_1_Cloud.json", "{}");
    WriteData("Autosave_sunreach_5.json", "{}");
    WriteData("Autosave_sunreach_5_Cloud.json", "{}");
    WriteData("../outside.json", "not ours");
    WriteData("../outside_Cloud.json", "not ours");

    CreateGame().DeleteAutosaves();
    // The folder with a file in it survives, and that failure must not keep the later files from
    // being tried.
    EXPECT_TRUE(std::filesystem::exists(DataFile("Autosave_marivane_1.json")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("Autosave_marivane_1_Cloud.json")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("Autosave_sunreach_5.json")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("Autosave_sunreach_5_Cloud.json")));
    EXPECT_EQ(ReadData("../outside.json"), "not ours");
    EXPECT_EQ(ReadData("../outside_Cloud.json"), "not ours");
}

}  // namespace
