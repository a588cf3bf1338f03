#include "engine/files/AtomicFile.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include "../support/TempFolder.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    testsupport::TempFolder temp;
    const fs::path& folder = temp.Path();
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    fs::path target = folder / "savegame.dat";
    ASSERT_TRUE(WriteFileAtomically(target, std::string("first\0version, long enough", 26)));
    ASSERT_TRUE(WriteFileAtomically(target, "second"));
    EXPECT_EQ(ReadWholeFile(target), "second");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"savegame.dat"});
    ASSERT_TRUE(WriteFileAtomically(target, ""));
    EXPECT_EQ(ReadWholeFile(target), "");
}

// The file-size limit makes the write itself fail half-way, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int);
};

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileWholeAndCleansUp) {
    fs::path target = folder / "savegame.dat";
    ASSERT_TRUE(WriteFileAtomically(target, "old contents"));
    bool written;
    {
        FileSizeLimit limit(1024);
        written = WriteFileAtomically(target, std::string(64 * 1024, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"savegame.dat"});
}

TEST_F(AtomicFileTest, ReportsTargetsThatCannotBeWritten) {
    EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "file.json", "{}"));
    fs::create_directories(folder / "taken" / "inner");
    EXPECT_FALSE(WriteFileAtomically(folder / "taken", "{}"));
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inner"));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"taken"});
}

TEST_F(AtomicFileTest, ReadsNothingFromMissingFilesAndFolders) {
    EXPECT_EQ(ReadWholeFile(folder / "absent"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder), std::nullopt);
    std::ofstream(folder / "empty").close();
    EXPECT_EQ(ReadWholeFile(folder / "empty"), "");
}

}  // namespace
}  // namespace engine::files
