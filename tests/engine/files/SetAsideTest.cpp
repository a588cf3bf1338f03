/*
 * Drives SetAside on real files in a temporary folder and compares the whole folder afterwards, so
 * a lost or stray file fails a test too. A damaged file is moved to a .bad name, with a rising
 * number once that name is taken, and companion files move along. IsSetAsideName must accept the
 * names this gives and refuse others that look close to them.
 */
#include "engine/files/SetAside.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "../support/TempFolder.h"
#include "engine/files/AtomicFile.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

class SetAsideTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(temp / name) << bytes; }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            files[entry.path().filename().string()] = ReadWholeFile(entry.path()).value_or("?");
        return files;
    }

    testsupport::TempFolder temp;
    // Built from temp, so it must stay declared after it: members are initialised in order of
    // declaration.
    const fs::path file = temp / "savegame.dat";
};

// Damage found again and again: each copy is kept until five are, then the oldest goes.
TEST_F(SetAsideTest, EachDamageKeepsEveryEarlierCopyUpToFive) {
    using Files = std::map<std::string, std::string>;
    // The sixth damage finds all five names taken: "1" is dropped, the rest move down one name,
    // and "6" takes .bad.4. The lowest name therefore holds the oldest copy.
    const Files expected[] = {
        {{"savegame.dat.bad", "1"}},
        {{"savegame.dat.bad", "1"}, {"savegame.dat.bad.1", "2"}},
        {{"savegame.dat.bad", "1"}, {"savegame.dat.bad.1", "2"}, {"savegame.dat.bad.2", "3"}},
        {{"savegame.dat.bad", "1"},
         {"savegame.dat.bad.1", "2"},
         {"savegame.dat.bad.2", "3"},
         {"savegame.dat.bad.3", "4"}},
        {{"savegame.dat.bad", "1"},
         {"savegame.dat.bad.1", "2"},
         {"savegame.dat.bad.2", "3"},
         {"savegame.dat.bad.3", "4"},
         {"savegame.dat.bad.4", "5"}},
        {{"savegame.dat.bad", "2"},
         {"savegame.dat.bad.1", "3"},
         {"savegame.dat.bad.2", "4"},
         {"savegame.dat.bad.3", "5"},
         {"savegame.dat.bad.4", "6"}},
    };
    int damage = 0;
    for (const Files& after : expected) {
        Write("savegame.dat", std::to_string(++damage));
        const auto copy = SetAside(file);
        ASSERT_TRUE(copy) << damage;
        EXPECT_EQ(ReadWholeFile(*copy), std::to_string(damage));
        EXPECT_EQ(Folder(), after) << "after damage " << damage;
    }
}

TEST_F(SetAsideTest, ACopyLeftByHandIsNeverOverwritten) {
    Write("savegame.dat.bad.2", "by hand");
    Write("savegame.dat", "new");
    // The number follows the highest one present, 2, although .bad and .bad.1 are free; filling a
    // gap would make a newer copy look older.
    EXPECT_EQ(SetAside(file), temp / "savegame.dat.bad.3") << "numbers stay in order of age";
    EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"savegame.dat.bad.2", "by hand"},
                                                            {"savegame.dat.bad.3", "new"}}));
    // The first call moved the file away, so this one finds none.
    EXPECT_EQ(SetAside(file), std::nullopt) << "no file, nothing to keep";
}

TEST_F(SetAsideTest, CompanionsTravelWithTheirFile) {
    for (const char* round : {"a", "b"}) {
        Write("preferences.db", round);
        Write("preferences.db-wal", std::string("wal ") + round);
        SetAside(temp / "preferences.db", {"-wal", "-shm"});
    }
    // The suffix comes after the number, and both files of a round share that number. No -shm was
    // written, and its absence stops nothing.
    EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"preferences.db.bad", "a"},
                                                            {"preferences.db.bad-wal", "wal a"},
                                                            {"preferences.db.bad.1", "b"},
                                                            {"preferences.db.bad.1-wal", "wal b"}}));
}

TEST_F(SetAsideTest, RecognisesTheNamesItGives) {
    for (const char* name : {"vars.dat.bad", "vars.dat.bad.1", "vars.dat.bad.4", "preferences.db.bad.2-shm"})
        EXPECT_TRUE(IsSetAsideName(name)) << name;
    // Five copies end at .bad.4, so .bad.5 is not a name SetAside gives.
    for (const char* name :
         {"vars.dat", "vars.dat.bad.5", "vars.dat.bad.x", "badge.json", "preferences.db-wal"})
        EXPECT_FALSE(IsSetAsideName(name)) << name;
}

}  // namespace
}  // namespace engine::files
