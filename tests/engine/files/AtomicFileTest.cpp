/*
 * Checks that a file is replaced as a whole or not at all, and that reading tells a missing file
 * from an unreadable one. Each test works in its own temporary folder and looks at both the
 * target's contents and the folder's entries, since a failed write must keep the old bytes and
 * leave no temporary behind. Failures are produced by a real file-size limit, by targets that
 * cannot be replaced, and by injected faults, which stay in force until cleared.
 */
#include "engine/files/AtomicFile.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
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

    // Must stay ahead of folder: members are initialised in the order they are declared, and
    // folder refers to a path taken from temp.
    testsupport::TempFolder temp;
    const fs::path& folder = temp.Path();
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    fs::path target = folder / "savegame.dat";
    // The explicit length of 26 keeps the zero byte and what follows; without it the string would
    // end after "first". The next text is shorter, so any old bytes left at the end would show.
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
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error
        // instead, so this must come before the limit is lowered and be undone only after it is
        // lifted.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit is lowered; with the hard limit untouched, the destructor can raise
        // it again without privileges.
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
        // The limit holds for the whole process, so the block confines it to this one write of 64
        // KiB against 1024 bytes.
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
    // Also shows that the first call did not create the "missing" folder.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"taken"});
}

TEST_F(AtomicFileTest, ReadsNothingFromMissingFilesAndFolders) {
    EXPECT_EQ(ReadWholeFile(folder / "absent"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder), std::nullopt);
    std::ofstream(folder / "empty").close();
    EXPECT_EQ(ReadWholeFile(folder / "empty"), "");
}

// What is there but cannot be read must never pass for a missing file, also for root,
// whom no permission stops: a folder in the file's place, a pipe, an injected I/O error.
TEST_F(AtomicFileTest, TellsAMissingFileFromOneThatCannotBeRead) {
    fs::create_directory(folder / "a folder");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
    // read has to report the pipe without blocking.
    ASSERT_EQ(::mkfifo((folder / "a pipe").c_str(), 0600), 0);
    std::ofstream(folder / "broken") << "bytes";
    // The function returns an errno value to fail with, or 0 to let the read go ahead.
    InjectReadFaults([&](const fs::path& file) { return file == folder / "broken" ? EIO : 0; });
    const struct {
        const char* name;
        ReadStatus status;
    } cases[] = {{"absent", ReadStatus::Missing},
                 {"a folder", ReadStatus::Unreadable},
                 {"a pipe", ReadStatus::Unreadable},
                 {"broken", ReadStatus::Unreadable}};
    for (const auto& c : cases) EXPECT_EQ(ReadFile(folder / c.name).status, c.status) << c.name;
    InjectReadFaults({});
    EXPECT_EQ(ReadFile(folder / "broken").bytes, "bytes");
}

TEST_F(AtomicFileTest, AnInjectedWriteFaultFailsLikeAFullDiskAndKeepsTheOldFile) {
    const fs::path target = folder / "vars.dat";
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    // The fault is matched on the target's name, so the write to "other" goes through and accounts
    // for the second entry counted below.
    InjectWriteFaults([](const fs::path& file) { return file.filename() == "vars.dat" ? ENOSPC : 0; });
    EXPECT_FALSE(WriteFileAtomically(target, "new"));
    EXPECT_TRUE(WriteFileAtomically(folder / "other", "x"));
    InjectWriteFaults({});
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(FolderEntries().size(), 2u) << "no temporary is left";
}

TEST_F(AtomicFileTest, RemovesOnlyTheTemporariesOfWritesCutShort) {
    for (const char* name : {".savegame.dat.tmp-a1B2c3", ".vars.dat.tmp-XXXXXX", "savegame.dat", ".hidden",
                             "notes.tmp-abcdef", ".x.tmp-short"})
        std::ofstream(folder / name) << "x";
    fs::create_directory(folder / ".kept.tmp-folder");
    // A leftover has a leading dot and exactly six characters after ".tmp-". ".x.tmp-short" has
    // only five, "notes.tmp-abcdef" lacks the dot, and ".kept.tmp-folder" fits by name but is a
    // folder, so two files go.
    EXPECT_EQ(RemoveLeftoverTemporaries(folder), 2);
    auto left = FolderEntries();
    // A directory iterator gives its entries in no particular order.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".hidden", ".kept.tmp-folder", ".x.tmp-short",
                                              "notes.tmp-abcdef", "savegame.dat"}));
    EXPECT_EQ(RemoveLeftoverTemporaries(folder / "absent"), 0);
}

}  // namespace
}  // namespace engine::files
