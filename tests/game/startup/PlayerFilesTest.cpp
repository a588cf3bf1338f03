// The player's files under the hazards of a real disk: each keeps every earlier copy set
// aside, never crashes, and never writes over data it could not read. Reads fail for root
// too: through the files layer's fault seam (an I/O error) or a folder in the file's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>

#include "core/save/SaveGameTest.h"
#include "engine/Engine.h"
#include "engine/core/TestReset.h"
#include "engine/files/AtomicFile.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/ui/PopupInfo.h"
#include "game/episode/NarrativeVars.h"
#include "game/rewards/store/ShopConfig.h"
#include "support/CapturedLog.h"

namespace {

namespace fs = std::filesystem;
using Copies = std::map<std::string, std::string>;  // name -> bytes

std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// A run of the game that loads one player file and reaches a save point with a change.
struct PlayerFile {
    std::string name;
    std::function<void()> loadAndSave;
};

const PlayerFile Files[] = {
    {"savegame.dat",
     [] {
         Game& game = *engine::GameObject::Create("SaveGame")->AddComponent<Game>();
         game.SetGems(7);
         game.Save();
         engine::Destroy(&game.Owner());
     }},
    {"vars.dat",
     [] {
         auto& vars = *engine::GameObject::Create("Vars")->AddComponent<NarrativeVars>();
         vars.SetEpisodeVar(1, 1, "$s01001_x", std::int64_t{1});
         vars.Save();
         engine::Destroy(&vars.Owner());
     }},
    {"pending.dat",
     [] {
         auto& store = *engine::GameObject::Create("CoreInstance")->AddComponent<ShopConfig>();
         auto pack = std::make_shared<ShopConfig::ShopConfigItem>();
         pack->uid = "gems_small";
         store.SetLastItemPurchased(pack);  // reads the awaiting list, adds the pack, writes it
         engine::Destroy(&store.Owner());
     }},
};

class PlayerFilesTest : public SaveGameTest {
protected:
    // The copies set aside beside the file.
    static Copies CopiesOf(const std::string& name) {
        Copies copies;
        for (const auto& entry : fs::directory_iterator(DataFile(""))) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with(name + ".bad")) copies[file] = ReadData(file).value_or("(unreadable)");
        }
        return copies;
    }
    // The message boxes, shown or waiting their turn, whose body is the text of `key`.
    static int NoticesShowing(const std::string& key) {
        int shown = 0;
        for (PopupInfo* info : engine::FindObjectsOfType<PopupInfo>(true))
            shown += info->body && info->body->VisibleText() == App::T(key);
        return shown;
    }
};

TEST_F(PlayerFilesTest, EveryHazardKeepsEarlierCopiesAndNeverWritesOverWhatItCouldNotRead) {
    const std::string huge(8 << 20, '\x7f');
    const std::string nested = Enciphered(Nested(100'000));  // 200 KB of brackets
    struct Hazard {
        const char* what;
        std::function<void(const std::string& name)> strike;  // before each of two runs
        bool unreadable;                                      // the file must stay as it was
        Copies copiesAfter;                                   // beside the earlier one, by suffix
    };
    const Hazard hazards[] = {
        {"an I/O error",
         [](const std::string& name) {
             WriteData(name, "precious");
             engine::files::InjectReadFaults(
                 [name](const fs::path& f) { return f.filename() == name ? EIO : 0; });
         },
         true,
         {}},
        {"a folder in its place",
         [](const std::string& name) { fs::create_directories(DataFile(name) / "x"); },
         true,
         {}},
        {"damaged twice in a row",
         [](const std::string& name) {
             WriteData(name, "damage " + std::to_string(ReadData(name + ".bad.1") ? 2 : 1));
         },
         false,
         {{".bad.1", "damage 1"}, {".bad.2", "damage 2"}}},
        {"nested 100,000 deep",
         [&](const std::string& name) { WriteData(name, nested); },
         false,
         {{".bad.1", nested}, {".bad.2", nested}}},
        {"empty", [](const std::string& name) { WriteData(name, ""); }, false, {}},
        {"huge",
         [&](const std::string& name) { WriteData(name, huge); },
         false,
         {{".bad.1", huge}, {".bad.2", huge}}},
    };
    for (const PlayerFile& file : Files) {
        for (const Hazard& hazard : hazards) {
            SCOPED_TRACE(file.name + ", " + hazard.what);
            engine::TestReset::RunAll();  // a new run: nothing held, no faults
            fs::remove_all(DataFile(""));
            WriteData(file.name + ".bad", "earlier");
            for (int run = 0; run < 2; ++run) {
                hazard.strike(file.name);
                const auto before = engine::files::ReadFile(DataFile(file.name));
                gametest::CapturedLog log;
                file.loadAndSave();
                const auto after = engine::files::ReadFile(DataFile(file.name));
                if (hazard.unreadable) {
                    EXPECT_TRUE(LocalFiles::IsHeld(file.name));
                    EXPECT_FALSE(log.errors.empty()) << "an error, in every build";
                    EXPECT_EQ(after.status, before.status);
                    EXPECT_EQ(after.bytes, before.bytes);
                } else {
                    EXPECT_EQ(after.status, engine::files::ReadStatus::Read);
                    EXPECT_FALSE(after.bytes.empty()) << "the save point wrote a sound file";
                }
            }
            engine::files::InjectReadFaults({});
            Copies expected{{file.name + ".bad", "earlier"}};
            for (const auto& [suffix, bytes] : hazard.copiesAfter) expected[file.name + suffix] = bytes;
            EXPECT_EQ(CopiesOf(file.name), expected);
        }
    }
}

// Read faults hold the file; the player hears of it once the popups exist.
TEST_F(PlayerFilesTest, AnUnreadableSaveTellsThePlayerOnceThePopupsExist) {
    fs::create_directories(DataFile("savegame.dat") / "x");
    fs::create_directories(DataFile("vars.dat") / "x");
    StartIn("1_Launch");
    engine.StepFrames(3);
    EXPECT_EQ(NoticesShowing("progressUnreadable"), 1) << "one notice for both files";
    App::Game()->Save(true);
    EXPECT_TRUE(fs::is_directory(DataFile("savegame.dat") / "x"));
}

TEST_F(PlayerFilesTest, FailedSavesLogOncePerStreakStayDirtyAndTellThePlayerAtTheThird) {
    StartIn("1_Launch");
    engine.StepFrames(3);
    Game& game = *App::Game();
    engine::files::InjectWriteFaults(
        [](const fs::path& f) { return f.filename() == "savegame.dat" ? ENOSPC : 0; });
    gametest::CapturedLog log;
    auto errorsAboutTheSave = [&] {
        return std::count_if(log.errors.begin(), log.errors.end(), [](const std::string& line) {
            return line.find("savegame.dat") != std::string::npos;
        });
    };
    for (int failure = 1; failure <= 4; ++failure) {
        game.SetGems(100 + failure);
        game.Save();
        engine.StepFrame();
        EXPECT_TRUE(game.dirty) << failure;
        EXPECT_EQ(errorsAboutTheSave(), 1) << failure;
        EXPECT_EQ(NoticesShowing("progressNotSaved"), failure >= LocalFiles::FailedWritesBeforeNotice ? 1 : 0)
            << failure;
    }
    engine::files::InjectWriteFaults({});
    game.Save();
    EXPECT_FALSE(game.dirty);
    EXPECT_EQ(SavedTree()["status"]["gems"], "104") << "the retry stored the latest change";

    engine::files::InjectWriteFaults([](const fs::path&) { return ENOSPC; });
    game.SetGems(1);
    game.Save();
    EXPECT_EQ(errorsAboutTheSave(), 2) << "a new streak logs again";
}

TEST_F(PlayerFilesTest, StartUpRemovesTheTemporariesOfWritesCutShort) {
    WriteData(".savegame.dat.tmp-a1b2c3", "half a save");
    fs::create_directories(engine::folders::PersistentData());
    std::ofstream(engine::folders::PersistentData() / ".netlog.json.tmp-zzzzzz") << "half";
    WriteData("notes.txt", "kept");
    StartIn("1_Launch");
    EXPECT_FALSE(fs::exists(DataFile(".savegame.dat.tmp-a1b2c3")));
    EXPECT_FALSE(fs::exists(engine::folders::PersistentData() / ".netlog.json.tmp-zzzzzz"));
    EXPECT_EQ(ReadData("notes.txt"), "kept");
}

// A new player's first launch ends by closing the window: the save must be there.
TEST_F(PlayerFilesTest, QuittingSavesANewPlayersFirstLaunch) {
    StartIn("1_Launch");
    engine.StepFrames(5);
    engine::Engine::Quit();  // what the window's close button and a stop signal ask for
    const Json saved = SavedTree();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["status"]["gems"], "20");

    Relaunch();
    StartIn("1_Launch");
    EXPECT_EQ(App::Game()->Gems(), 20);
    EXPECT_FALSE(fs::exists(DataFile("savegame.dat.bad")));
}

}  // namespace
