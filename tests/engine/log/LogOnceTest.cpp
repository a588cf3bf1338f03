/*
 * Checks that ErrorOnce counts by call site and not by text: a site whose message changes with the
 * frame still writes just its first line.
 */
#include "engine/log/LogOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestReset.h"

namespace {

// Error lines, which every build writes.
class LogOnceTest : public ::testing::Test {
protected:
    LogOnceTest() {
        // Sites that have already written outlive a test, so they are forgotten both before and
        // after each one.
        engine::TestReset::RunAll();
        engine::log::SetSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogOnceTest() override {
        engine::log::ResetSink();
        engine::TestReset::RunAll();
    }
    std::vector<std::string> lines;
};

// One call site for all frames, since the ErrorOnce call stands here.
void MisuseInFrame(int frame) {
    engine::log::ErrorOnce("misuse in frame " + std::to_string(frame));
}

TEST_F(LogOnceTest, EachCallSiteWritesItsFirstLineOnlyUntilTheTestReset) {
    for (int frame = 1; frame <= 3; ++frame) {
        MisuseInFrame(frame);
        engine::log::ErrorOnce("another misuse");
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"misuse in frame 1", "another misuse"}));

    engine::TestReset::RunAll();
    MisuseInFrame(4);
    EXPECT_EQ(lines.back(), "misuse in frame 4") << "tests never see each other's sites";
}

}  // namespace
