#pragma once
// With MARIVANE_SCREENSHOT_DIR set, a test writes the frames worth looking at there as
// <name>.png; without it nothing is written (and the call succeeds).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/testing/TestEngine.h"

namespace gametest {

inline bool SaveScreenshot(const engine::testing::TestEngine& engine, const std::string& name) {
    const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR");
    if (!dir) return true;
    std::filesystem::create_directories(dir);
    return engine.Screenshot(std::filesystem::path(dir) / (name + ".png"));
}

}  // namespace gametest
