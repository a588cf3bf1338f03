/*
 * Checks the game's clock, which follows the device until a server time is accepted, and the texts
 * made from the time left to a moment. The time state is static, so the first test resets it
 * before reading.
 */
#include "game/core/time/NetworkTime.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "game/core/hub/App.h"

namespace {

class NetworkTimeTest : public engine::testing::EngineTest {
protected:
    NetworkTimeTest() {
        // The clock reads the field at each call, so a test moves time by changing deviceMs.
        NetworkTime::SetDeviceClock([this] { return deviceMs; });
    }

    std::int64_t deviceMs = 1'700'000'000'500;
};

TEST_F(NetworkTimeTest, ReadsTheDeviceClockUntilASynchronisation) {
    NetworkTime::Reset();
    EXPECT_EQ(NetworkTime::NowMS(), 1'700'000'000'500);
    EXPECT_EQ(NetworkTime::NowTS(), 1'700'000'000);
    // The date form holds whole seconds, so the 500 milliseconds are lost.
    EXPECT_EQ(NetworkTime::LocalTimeMS(NetworkTime::NowDateTime()), 1'700'000'000'000);
    EXPECT_EQ(NetworkTime::TimestampToString(1'700'000'000, false), "2023/11/14 22:13:20");

    // Neither an empty text nor a word counts as a server time, and the clock stays
    // unsynchronised.
    NetworkTime::SyncServerMS("");
    NetworkTime::SyncServerMS("soon");
    EXPECT_FALSE(NetworkTime::isSync);
    NetworkTime::SyncServerMS("1700000000000");
    EXPECT_TRUE(NetworkTime::isSync);
    // The server is 500 ms behind the device, and its time wins.
    EXPECT_EQ(NetworkTime::NowMS(), 1'700'000'000'000);
    deviceMs += 2'000;
    EXPECT_EQ(NetworkTime::getElapsedMS(), 2'000);
    NetworkTime::Reset();
    EXPECT_EQ(NetworkTime::NowMS(), deviceMs);
}

TEST_F(NetworkTimeTest, CountdownTexts) {
    deviceMs = 1'700'000'000'000;
    const std::int64_t now = 1'700'000'000;
    struct Case {
        std::int64_t secondsLeft;
        bool includeHours, shortStringToDay;
        std::string text;
    };
    // Short hours round up, so 2 h 5 min reads "3 H.", while days round down: 26 hours is one day
    // and 50 hours two. Times already past keep their minus sign.
    const Case cases[] = {
        {90, false, false, "01:30"},
        {2 * 3600 + 5 * 60, false, false, "3 H."},
        {26 * 3600, false, true, "+1 " + App::T("daySingular")},
        {50 * 3600, false, true, "+2 " + App::T("dayPlural")},
        {26 * 3600, true, false, "26:00:00"},
        {3 * 3600 + 7, true, true, "03:00:07"},
        {-30, false, false, "00:-30"},
        {-3 * 3600, true, false, "-03:00:00"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(
            NetworkTime::SecondsTo(now + c.secondsLeft, &text, c.includeHours, c.shortStringToDay, false),
            c.secondsLeft);
        EXPECT_EQ(text, c.text) << c.secondsLeft;
    }
    EXPECT_EQ(NetworkTime::SecondsTo(now + 10), 10);
    // The moment is 1699999990.9, cut to 1699999990, hence 10 and not 9.
    EXPECT_EQ(NetworkTime::SecondsElapsed(now - 9.1), 10) << "a fraction is cut off first";
}

}  // namespace
