/*
 * Checks how autosave names are made from a key and how a damaged file is moved out of the way.
 * The name tests work on strings alone, while the move test uses real files in the persistent data
 * folder.
 */
#include "game/core/files/LocalFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/testing/EngineTest.h"

namespace {

class LocalFilesTest : public engine::testing::EngineTest {};

TEST_F(LocalFilesTest, AutosaveNamesRefuseKeysThatCouldLeaveTheFolder) {
    EXPECT_EQ(LocalFiles::AutosaveFileName("marivane_1", false), "Autosave_marivane_1.json");
    EXPECT_EQ(LocalFiles::AutosaveFileName("marivane_1", true), "Autosave_marivane_1_Cloud.json");
    // A double dot is refused even inside a name. The last key needs its explicit length of 3,
    // since the literal would otherwise end at the zero byte and pass as "a".
    for (const std::string& key :
         std::vector<std::string>{"", "a/b", "/etc", "..", "x..y", "a\\b", std::string("a\0b", 3)}) {
        EXPECT_EQ(LocalFiles::AutosaveFileName(key, false), std::nullopt) << key;
        EXPECT_EQ(LocalFiles::AutosaveFileName(key, true), std::nullopt) << key;
    }
}

TEST_F(LocalFilesTest, MovingAsideKeepsAnOlderCopy) {
    const auto folder = engine::folders::PersistentData() / "Data";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the content is on file before
    // the move.
    std::ofstream(folder / "vars.dat.bad") << "older";
    std::ofstream(folder / "vars.dat") << "damaged";
    // The name ending in ".bad" is taken by the older copy, so the damaged file must go to
    // ".bad.1".
    EXPECT_TRUE(LocalFiles::MoveAside("vars.dat", {"Data"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "vars.dat"));
    EXPECT_EQ(engine::files::ReadWholeFile(folder / "vars.dat.bad"), "older");
    EXPECT_EQ(engine::files::ReadWholeFile(folder / "vars.dat.bad.1"), "damaged");
    // With the source gone the call still reports success, and it must not create a further
    // numbered copy.
    EXPECT_TRUE(LocalFiles::MoveAside("vars.dat", {"Data"})) << "nothing to move";
    EXPECT_FALSE(std::filesystem::exists(folder / "vars.dat.bad.2"));
}

}  // namespace
