/*
 * Checks how App turns a file name and a list of folders into paths, and how it saves, loads and
 * deletes the text stored there. Write and Raw work on the persistent folder without App's text
 * functions, so a test can plant exact bytes or see what was really stored. Bundled loading has
 * two layers, the persistent file first and then the text built into the resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/testing/EngineTest.h"
#include "game/core/hub/App.h"

namespace {

class AppFilesTest : public engine::testing::EngineTest {
protected:
    static std::string Root() { return engine::folders::PersistentData().string(); }
    static void Write(const std::string& relative, const std::string& bytes) {
        const auto file = engine::folders::PersistentData() / relative;
        // The stream does not create folders, so without this step the write would fail unnoticed.
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the bytes free of line-end translation, and the temporary stream
        // closes the file at the end of the statement.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Raw(const std::string& relative) {
        // The marker text tells a missing file from an empty one.
        return engine::files::ReadWholeFile(engine::folders::PersistentData() / relative).value_or("<none>");
    }
};

TEST_F(AppFilesTest, PathsSkipEmptyFolderEntries) {
    struct Case {
        const char* file;
        App::Subfolders folders;
        std::string persistent, resource;
    };
    // A resource path loses the name's folder part and its last extension only, so a/b.c.json
    // becomes b.c, while the persistent path keeps both.
    const Case cases[] = {
        {"savegame.json", {"Data"}, "/Data/savegame.json", "Data/savegame"},
        {"f.txt", {"Data", "", "Deep"}, "/Data/Deep/f.txt", "Data/Deep/f"},
        {"a/b.c.json", {"Data"}, "/Data/a/b.c.json", "Data/b.c"},  // the name is appended unchanged
        {"plain", {}, "/plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(App::GetPersistentPath(c.file, c.folders), Root() + c.persistent) << c.file;
        EXPECT_EQ(App::GetResourcesPath(c.file, c.folders), c.resource) << c.file;
    }
}

TEST_F(AppFilesTest, SavedTextCarriesAByteOrderMarkThatReadingDrops) {
    // The folder "New" does not exist yet; saving has to create it.
    ASSERT_TRUE(App::SaveText("notes.json", {"Data", "New"}, "{\"a\":\"\xc3\xa9\"}"));
    EXPECT_EQ(Raw("Data/New/notes.json"), "\xEF\xBB\xBF{\"a\":\"\xc3\xa9\"}");
    EXPECT_EQ(App::LoadText("notes.json", {"Data", "New"}), "{\"a\":\"\xc3\xa9\"}");
    ASSERT_TRUE(App::SaveText("notes.json", {"Data", "New"}, "second"));
    EXPECT_EQ(App::LoadText("notes.json", {"Data", "New"}), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Root() + "/Data/New"), {}), 1)
        << "no temporary file is left behind";
    EXPECT_EQ(App::LoadText("missing.json", {"Data"}), std::nullopt);
}

TEST_F(AppFilesTest, BundledReadsFallBackToTheBuiltInText) {
    const std::string builtIn = App::LoadTextBundled("savegame.json", {"Data"}, true).value();
    ASSERT_NE(builtIn.find("\"progress\""), std::string::npos);
    // The .dat name reaches the same built-in text as the .json name because resource paths carry
    // no extension.
    EXPECT_EQ(App::LoadTextBundled("savegame.dat", {"Data"}), builtIn) << "no persistent file";
    // A file holding just the byte order mark is empty once the mark is dropped, so it must not
    // hide the built-in text.
    Write("Data/savegame.dat", "\xEF\xBB\xBF");
    EXPECT_EQ(App::LoadTextBundled("savegame.dat", {"Data"}), builtIn) << "an empty persistent file";
    Write("Data/savegame.dat", "mine");
    EXPECT_EQ(App::LoadTextBundled("savegame.dat", {"Data"}), "mine");
    EXPECT_EQ(App::LoadTextBundled("savegame.dat", {"Data"}, true), builtIn) << "forced";
    EXPECT_EQ(App::LoadTextBundled("nothing.json", {"Data"}), std::nullopt);
}

TEST_F(AppFilesTest, DeletingSucceedsWhenTheFileIsGone) {
    // What counts is that the file is absent afterwards, so deleting one that never existed is a
    // success.
    EXPECT_TRUE(App::DeleteFile("never.json", {"Data"}));
    Write("Data/once.json", "x");
    EXPECT_TRUE(App::DeleteFile("once.json", {"Data"}));
    EXPECT_EQ(Raw("Data/once.json"), "<none>");
    Write("Data/busy.json/inside", "x");  // a folder that is not empty cannot be deleted
    EXPECT_FALSE(App::DeleteFile("busy.json", {"Data"}));
}

}  // namespace
