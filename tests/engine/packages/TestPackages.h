#pragma once
// Small packages the package tests build in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/packages/PackageWriter.h"

namespace engine::testsupport {

inline std::string PackageOf(const std::vector<packages::PackageEntry>& entries) {
    std::string error;
    auto bytes = packages::WritePackage(entries, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
}

// A package of one text asset, its content varied by `text`.
inline std::string OneTextPackage(const std::string& text) {
    return PackageOf({{"assets/1 marivane/resources/data/config.json", text, "Data/Config.json"}});
}

}  // namespace engine::testsupport
