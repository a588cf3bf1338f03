/*
 * Exercises a typed key-value table stored in one file, from single reads and writes up to crashes
 * and damaged files. The fixture gives each test its own temporary folder and one path in it;
 * tests open a table there, drop it and open it again, so that what they read must have come from
 * disk. Tests of damage plant bytes at that path before opening. The last test uses the shared
 * table instead, which needs the folders configured first and a reset before and after use.
 */
#include "engine/prefs/Preferences.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"

namespace engine::prefs {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // A failed open is recorded as a failure but null still reaches the caller, since the fatal
    // ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<Table> OpenTable() {
        auto table = Table::Open(file);
        EXPECT_TRUE(table);
        return table;
    }

    // Must stay above `file`, whose initializer reads it: members are initialized in the order
    // they are declared.
    testsupport::TempFolder folder;
    std::filesystem::path file = folder / "preferences.db";
};

// The inner scope destroys the first table before the second one opens, so the reads below cannot
// be answered from its memory.
TEST_F(PreferencesTest, TypedValuesSurviveReopeningTheTable) {
    {
        auto table = OpenTable();
        ASSERT_TRUE(table->SetInt("TAVO2_Fx", -1));
        // Too large for 32 bits, whose signed maximum is 2,147,483,647, so a narrowing anywhere on
        // the way would change it.
        ASSERT_TRUE(table->SetInt("big", 1'700'000'000'123));
        // 0.1 has no exact binary form, yet the read compares exactly: the same float must come
        // back, not a rounded neighbour.
        ASSERT_TRUE(table->SetFloat("volume", 0.1f));
        ASSERT_TRUE(table->SetString("TAVO2_Default_Book", "marivane_1 \xC3\xB1"));
        ASSERT_TRUE(table->SetString("", ""));
    }
    auto table = OpenTable();
    EXPECT_EQ(table->GetInt("TAVO2_Fx"), -1);
    EXPECT_EQ(table->GetInt("big"), 1'700'000'000'123);
    EXPECT_EQ(table->GetFloat("volume"), 0.1f);
    EXPECT_EQ(table->GetString("TAVO2_Default_Book"), "marivane_1 \xC3\xB1");
    EXPECT_TRUE(table->HasKey(""));
    EXPECT_EQ(table->GetString("", "default"), "");
}

// Values are not converted between types. Each typed default differs from the stored 5, so a
// conversion such as "5" to 5 would show up as a wrong result.
TEST_F(PreferencesTest, AMissingKeyOrAnotherTypeGivesTheDefault) {
    auto table = OpenTable();
    table->SetInt("int", 5);
    table->SetFloat("float", 5.0f);
    table->SetString("text", "5");

    EXPECT_FALSE(table->HasKey("missing"));
    EXPECT_EQ(table->GetInt("missing", 7), 7);
    EXPECT_EQ(table->GetFloat("missing", 7.5f), 7.5f);
    EXPECT_EQ(table->GetString("missing", "seven"), "seven");

    // Proves the keys are there, so the defaults below are due to the type and not to a missing
    // key.
    for (const char* key : {"int", "float", "text"}) EXPECT_TRUE(table->HasKey(key)) << key;
    EXPECT_EQ(table->GetInt("float", -2), -2);
    EXPECT_EQ(table->GetInt("text", -2), -2);
    EXPECT_EQ(table->GetFloat("int", -2.0f), -2.0f);
    EXPECT_EQ(table->GetFloat("text", -2.0f), -2.0f);
    EXPECT_EQ(table->GetString("int", "none"), "none");
    EXPECT_EQ(table->GetString("float", "none"), "none");
    EXPECT_EQ(table->GetInt("missing"), 0);
    EXPECT_EQ(table->GetString("missing"), "");
}

TEST_F(PreferencesTest, SettingReplacesValueAndTypeAndDeletingRemovesKeys) {
    auto table = OpenTable();
    table->SetInt("switch", 1);
    table->SetString("switch", "on");
    // The default 9 comes back because the integer 1 was replaced, not kept beside the string
    // under the same key.
    EXPECT_EQ(table->GetInt("switch", 9), 9);
    EXPECT_EQ(table->GetString("switch"), "on");

    table->SetInt("other", 2);
    EXPECT_TRUE(table->DeleteKey("switch"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(table->DeleteKey("never there"));
    EXPECT_FALSE(table->HasKey("switch"));
    EXPECT_TRUE(table->HasKey("other"));
    EXPECT_TRUE(table->DeleteAll());
    EXPECT_FALSE(table->HasKey("other"));
    // Closes the table first, so the next check reads what DeleteAll left in the file.
    table.reset();
    EXPECT_FALSE(OpenTable()->HasKey("other"));
}

TEST_F(PreferencesTest, EveryWriteSurvivesACrashOfTheProcessWithoutSave) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports only through its exit status, because a gtest failure recorded in the
    // forked process would not reach the parent.
    if (child == 0) {
        auto table = Table::Open(file);
        bool ok = table && table->SetInt("TC_ACCEPTED", 1) && table->SetString("gone", "x") &&
                  table->DeleteKey("gone");
        // release() gives up the pointer without running the destructor, and _exit skips exit
        // handlers, so nothing done on closing can help the writes survive.
        table.release();  // dies with the table open and unsaved, as a crash would
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // Waits for the child to end before the file is opened here. Exit status 0 means each write
    // reported success, so a value missing below was lost, not refused.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto table = OpenTable();
    EXPECT_EQ(table->GetInt("TC_ACCEPTED"), 1);
    EXPECT_FALSE(table->HasKey("gone"));
}

TEST_F(PreferencesTest, SaveMovesEverythingIntoTheTableFileItself) {
    auto table = OpenTable();
    table->SetString("TAVO2_Haptic", "0");
    ASSERT_TRUE(table->Save());
    // Only the main file, without the write-ahead log beside it, already holds the value.
    std::filesystem::path copy = folder / "copy.db";
    // The table is still open during the copy, so it must be Save, and not closing, that moved the
    // value.
    std::filesystem::copy_file(file, copy);
    auto copied = Table::Open(copy);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetString("TAVO2_Haptic"), "0");
    EXPECT_TRUE(Table::InMemory()->Save());
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndAFreshTableBegun) {
    std::string garbage(4096, 'g');
    ASSERT_TRUE(files::WriteFileAtomically(file, garbage));
    auto table = OpenTable();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->HasKey("anything"));
    EXPECT_TRUE(table->SetInt("after", 1));
    EXPECT_EQ(files::ReadWholeFile(folder / "preferences.db.bad"), garbage);
    // A folder that does not exist makes opening fail with null; only a damaged file leads to a
    // fresh table.
    EXPECT_FALSE(Table::Open(folder / "missing folder" / "preferences.db"));
}

// Two damaged tables in a row: the first copy survives the second, each with its log.
TEST_F(PreferencesTest, EveryDamagedTableIsKeptWithItsLogAndIndex) {
    for (const char* round : {"first", "second"}) {
        // The fill byte is the first letter of the round, so the kept copies can be told apart:
        // 4096 times 'f', then 4096 times 's'.
        ASSERT_TRUE(files::WriteFileAtomically(file, std::string(4096, round[0])));
        ASSERT_TRUE(files::WriteFileAtomically(folder / "preferences.db-wal", round));
        ASSERT_TRUE(files::WriteFileAtomically(folder / "preferences.db-shm", round));
        // The returned table is a temporary destroyed at the end of this statement, so it is
        // closed before the next round overwrites the file.
        ASSERT_TRUE(OpenTable()) << round;
    }
    EXPECT_EQ(files::ReadWholeFile(folder / "preferences.db.bad"), std::string(4096, 'f'));
    EXPECT_EQ(files::ReadWholeFile(folder / "preferences.db.bad-wal"), "first");
    EXPECT_EQ(files::ReadWholeFile(folder / "preferences.db.bad-shm"), "first");
    // The number goes before the log's suffix, giving ".bad.1" and ".bad.1-wal", so a table and
    // its log still share one base name.
    EXPECT_EQ(files::ReadWholeFile(folder / "preferences.db.bad.1"), std::string(4096, 's'));
    EXPECT_EQ(files::ReadWholeFile(folder / "preferences.db.bad.1-wal"), "second");
}

TEST_F(PreferencesTest, TheSharedTableLivesInThePersistentDataFolder) {
    folders::Configure({.data = folder.Path(), .cache = folder / "cache", .cloud = folder / "cloud"});
    // Drops any table opened earlier, so that the next Shared() call opens one in the folder just
    // configured.
    ResetShared();
    ASSERT_TRUE(Shared().SetInt("TAVO2_Music", -1));
    ResetShared();  // as a restart of the game would
    EXPECT_TRUE(std::filesystem::exists(folder / std::string(FileName)));
    EXPECT_EQ(Shared().GetInt("TAVO2_Music"), -1);
    ResetShared();
}

}  // namespace
}  // namespace engine::prefs
