#pragma once
// A fresh pair of kits' folders per test, a clock the test sets, and the kit set on them.
// Install() makes another install on the same machine: same cloud folder, its own device folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "kits/Kits.h"
#include "kits/internal/RandomId.h"

namespace kits::testing {

class TemporaryFolder {
public:
    TemporaryFolder() : path(std::filesystem::temp_directory_path() / ("kits-test-" + detail::RandomId(12))) {
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::filesystem::path path;
};

class KitsTest : public ::testing::Test {
protected:
    Options OptionsFor(const std::string& install) {
        return {folder.path / "cloud", folder.path / install, [this] { return now; }};
    }
    std::unique_ptr<Kits> Install(const std::string& install) {
        return std::make_unique<Kits>(OptionsFor(install));
    }

    // Throws away this install's kits and starts them again, as a new run would.
    void Restart() {
        kits.reset();
        kits = Install("device");
    }

    void PollFrames(int frames) {
        for (int i = 0; i < frames; ++i) kits->Poll();
    }

    std::filesystem::path CloudFile(const std::string& relative) const {
        return folder.path / "cloud" / relative;
    }
    std::filesystem::path DeviceFile(const std::string& relative) const {
        return folder.path / "device" / relative;
    }

    TemporaryFolder folder;
    std::int64_t now = 1'700'000'000;
    std::unique_ptr<Kits> kits = Install("device");
};

}  // namespace kits::testing
