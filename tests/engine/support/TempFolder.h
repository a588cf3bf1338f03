/*
 * Gives a test its own directory, built from the process id plus the running test's suite and
 * name; the constructor clears and recreates it and the destructor deletes the tree. Construct it
 * only while a test is running, because current_test_info() is null at other times and is
 * dereferenced here.
 */
#pragma once
// A fresh, empty folder per test under the system's temporary folder, removed after.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine::testsupport {

class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() / ("marivane-" + std::to_string(::getpid()) + "-" +
                                                         test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, so a failed removal cannot
        // escape the destructor.
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace engine::testsupport
