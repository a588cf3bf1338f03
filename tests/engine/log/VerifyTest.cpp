/*
 * Checks both behaviours of VERIFY: a debug build dies at a broken condition, other builds log it
 * once and carry on.
 */
#include "engine/log/Verify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestReset.h"
#include "engine/log/Log.h"

namespace {

int Positive(int value) {
    VERIFY(value > 0);
    // Reached with a bad value where VERIFY does not abort, so the function supplies its own
    // fallback, 0.
    return value > 0 ? value : 0;
}

TEST(Verify, AHoldingCheckLogsNothing) {
    std::vector<std::string> lines;
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(Positive(3), 3);
    engine::log::ResetSink();
    EXPECT_TRUE(lines.empty());
}

TEST(Verify, ABrokenCheckAbortsInDevelopmentBuildsAndLogsOnceOtherwise) {
#ifdef MARIVANE_DEBUG_BUILD
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Positive(-1), R"(VERIFY\(value > 0\) failed at .*VerifyTest\.cpp:[0-9]+)");
#else
    // Forgets sites that have already logged; -1 and -2 then fail at the same site and give one
    // line.
    engine::TestReset::RunAll();
    std::vector<std::string> lines;
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(Positive(-1), 0);
    EXPECT_EQ(Positive(-2), 0);
    engine::log::ResetSink();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("VERIFY(value > 0) failed at"), std::string::npos) << lines[0];
#endif
}

}  // namespace
