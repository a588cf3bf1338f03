/*
 * Checks through a capturing sink that errors are passed on in every build and debug lines only
 * where diagnostics are enabled.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, ErrorsAlwaysReachTheSinkDiagnosticsOnlyInDebugBuilds) {
    std::vector<std::string> lines;
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    engine::log::Debug("diagnostic");
    engine::log::Error("failure");
    // The sink refers to the local lines, so it has to go before they do.
    engine::log::ResetSink();
    std::vector<std::string> expected;
    if (engine::log::DiagnosticsEnabled()) expected.push_back("diagnostic");
    expected.push_back("failure");
    EXPECT_EQ(lines, expected);
}
