// The wipe of the player's local data on a fixture data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "GameTest.h"
#include "engine/files/Folders.h"
#include "engine/prefs/Preferences.h"
#include "game/core/helpers/Util.h"
#include "support/CapturedLog.h"

namespace fs = std::filesystem;

namespace {

// The preferences are one shared object for the whole process, so they are reset before and after
// each test; otherwise keys set here would reach later tests, or older ones would spoil the checks
// on HasKey.
class LocalDataWipeTest : public GameTest {
protected:
    LocalDataWipeTest() { engine::prefs::ResetShared(); }
    ~LocalDataWipeTest() override { engine::prefs::ResetShared(); }

    static void Write(const fs::path& file) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the byte is on
        // disk before the wipe runs.
        std::ofstream(file) << "x";
    }
    // Every file left below a folder, relative to it.
    static std::set<std::string> Left(const fs::path& folder) {
        std::set<std::string> left;
        // The directory iterator throws on a missing folder, so a folder that is gone counts as
        // holding no files.
        if (!fs::exists(folder)) return left;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Folders are not listed, so an empty one left behind does not show in the result. The
            // generic form has forward slashes on every platform, which lets the expected names be
            // written one way.
            if (entry.is_regular_file()) left.insert(fs::relative(entry.path(), folder).generic_string());
        }
        return left;
    }

    const fs::path data = engine::folders::PersistentData();
    const fs::path cache = engine::folders::TemporaryCache();
};

}  // namespace

TEST_F(LocalDataWipeTest, DeletesThePlayersFilesPackagesAndPreferencesAndNothingElse) {
    // These must all go: both forms of the save files, set-aside and temporary copies, and
    // autosaves. The last autosave names a book of no catalogue, so a wipe that went through the
    // known books would miss it.
    for (const char* name :
         {"dailyPrizes.json", "dailyPrizes.dat", "savegame.json", "savegame.dat", "vars.json", "vars.dat",
          "inbox.json", "inbox.dat", "pending.json", "pending.dat", "backup_vars.json", "backup_vars.dat",
          "savegame.dat.bad", "vars.dat.bad", ".savegame.dat.tmp-Ab12Cd", "Autosave_marivane_1.json",
          "Autosave_marivane_1_Cloud.json", "Autosave_book_not_in_any_catalogue.json"}) {
        Write(data / "Data" / name);
    }
    // The decoys sit close to what is deleted: a subfolder of "Data", a foreign name inside it,
    // and an autosave name one folder too high. A wipe that cleared "Data" whole or searched the
    // entire tree would lose one of them.
    Write(data / "Data" / "Languages" / "MV-InGame - EN");
    Write(data / "Data" / "notes.txt");
    Write(data / "Autosave_outside_data.json");
    Write(data / "AssetBundleInfo" / "game" / "library.manifest");
    Write(cache / "AssetBundleCache" / "abc" / "package.zip");
    Write(cache / "other.tmp");
    engine::prefs::Shared().SetInt("TAVO2_Sound_Music", -1);
    engine::prefs::Shared().SetString("TC_ACCEPTED", "1");

    EXPECT_EQ(Core::Util::DeleteLocalData(), std::vector<std::string>{});

    std::set<std::string> dataLeft = Left(data);
    std::erase_if(dataLeft, [](const std::string& f) {  // the preference table's files and the kits' own
        return f.starts_with(engine::prefs::FileName) || f.starts_with("kits/");
    });
    EXPECT_EQ(dataLeft, (std::set<std::string>{"Data/Languages/MV-InGame - EN", "Data/notes.txt",
                                               "Autosave_outside_data.json"}));
    // Checked on its own because the folder itself must go, and Left would not show it once empty.
    EXPECT_FALSE(fs::exists(data / "AssetBundleInfo"));
    EXPECT_EQ(Left(cache), std::set<std::string>{"other.tmp"});
    EXPECT_FALSE(engine::prefs::Shared().HasKey("TAVO2_Sound_Music"));
    EXPECT_FALSE(engine::prefs::Shared().HasKey("TC_ACCEPTED"));
}

TEST_F(LocalDataWipeTest, AFileThatCannotBeDeletedIsReportedAndTheRestStillGoes) {
    // A folder where the save file should be cannot be removed as a file.
    Write(data / "Data" / "savegame.dat" / "inside");
    Write(data / "Data" / "vars.dat");
    Write(data / "AssetBundleInfo" / "x");
    engine::prefs::Shared().SetInt("TAVO2_Sound_FX", -1);

    gametest::CapturedLog log;
    // The result names what could not be removed, as a path relative to the data folder.
    EXPECT_EQ(Core::Util::DeleteLocalData(), std::vector<std::string>{"Data/savegame.dat"});
    // An assertion that stops the test, since the next line reads the first error and would index
    // an empty list.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Data/savegame.dat"), std::string::npos) << log.errors[0];
    EXPECT_FALSE(fs::exists(data / "Data" / "vars.dat"));
    EXPECT_FALSE(fs::exists(data / "AssetBundleInfo"));
    EXPECT_FALSE(engine::prefs::Shared().HasKey("TAVO2_Sound_FX")) << "the later steps ran";
}

TEST_F(LocalDataWipeTest, NothingToDeleteIsNoFailure) {
    // The folder itself is taken away, so the wipe has to cope with a missing "Data" and not just
    // an empty one.
    fs::remove_all(data / "Data");
    EXPECT_EQ(Core::Util::DeleteLocalData(), std::vector<std::string>{});
}
