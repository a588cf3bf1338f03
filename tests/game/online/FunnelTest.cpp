/*
 * Sends numbered steps through Analytics::Send_FTUE and compares two traces of each call: the
 * landmark kept in the save, and the events the analytics kit wrote to its log file. A step above
 * the landmark leaves as an event and raises it, while a step at or below it is dropped and merely
 * noted in lastFTUELog. The fixture ties the device clock to its own time, and SentSteps reads the
 * log back so that a test compares what really left. The last test sends before the backend runs,
 * so its steps wait in a queue and meet the landmark a second time.
 */
#include <gtest/gtest.h>

#include "game/online/Analytics.h"
#include "support/WalletFixture.h"

namespace {

class FunnelTest : public gametest::WalletTest {
protected:
    void SetUp() override {
        // The clock is asked for milliseconds while `now` counts seconds. The lambda reads `now`
        // at each call, so a test that moves it moves the clock too.
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
    }

    std::vector<std::string> SentSteps() {
        std::vector<std::string> steps;
        // The whole log is read on every call, so the result grows over a test and callers compare
        // sizes before and after.
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event" && line["name"] == "ftue_landmark")
                steps.push_back(line["params"]["step_number"].get<std::string>());
        return steps;
    }
};

TEST_F(FunnelTest, AStepGoesOutOnceWhileTheLandmarkIsBelowIt) {
    StartOnlineServices();
    Analytics::Send_FTUE(FTUE_Steps::STEP_003_INTRO);
    EXPECT_EQ(Save().FTUE_Landmark(), 3);
    EXPECT_FALSE(Save().dirty) << "the new landmark is saved";
    Analytics::Send_FTUE(FTUE_Steps::STEP_003_INTRO);
    Analytics::Send_FTUE(FTUE_Steps::STEP_002_TERMS_ACCEPTED);
    // Step 2 is below landmark 3, so it is refused and leaves its number here. Step 20 then passes
    // although 4 to 19 never came: the landmark has to rise, not advance by one.
    EXPECT_EQ(Analytics::lastFTUELog, 2);
    Analytics::Send_FTUE(FTUE_Steps::STEP_020_EPISODE2);
    EXPECT_EQ(SentSteps(), (std::vector<std::string>{"3", "20"}));
    EXPECT_EQ(Save().FTUE_Landmark(), 20);
}

TEST_F(FunnelTest, AStepIsSentOnlyAboveTheSavedLandmark) {
    StartOnlineServices();
    // The limit itself is refused: 5 against 5 stays, 6 against 5 goes out.
    const struct {
        int landmark;
        FTUE_Steps step;
        bool sent;
    } cases[] = {{0, FTUE_Steps::STEP_001_TERMS_SHOWN, true},
                 {5, FTUE_Steps::STEP_005_CHANGE_SECTION, false},
                 {5, FTUE_Steps::STEP_006_CHARACTER_NAME, true},
                 {18, FTUE_Steps::STEP_004_CHARACTER_CREATION, false},
                 {18, FTUE_Steps::STEP_020_EPISODE2, true}};
    for (const auto& c : cases) {
        const int step = static_cast<int>(c.step);
        SCOPED_TRACE(std::to_string(c.landmark) + " against " + std::to_string(step));
        Save().SetFTUE_Landmark(c.landmark);
        // Cleared for each row, because a refused step writes its number here; after a sent one it
        // must still be 0.
        Analytics::lastFTUELog = 0;
        const auto before = SentSteps().size();
        Analytics::Send_FTUE(c.step);
        EXPECT_EQ(SentSteps().size(), before + (c.sent ? 1 : 0));
        EXPECT_EQ(Save().FTUE_Landmark(), c.sent ? step : c.landmark);
        EXPECT_EQ(Analytics::lastFTUELog, c.sent ? 0 : step);
    }
}

TEST_F(FunnelTest, QueuedStepsAreCheckedAgainWhenTheyLeave) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");  // the backend is not running yet
    // The three steps are queued while the landmark is still low. On leaving, 3 raises it to 3 and
    // 5 raises it to 5, so 4 now fails the check.
    for (auto step : {FTUE_Steps::STEP_003_INTRO, FTUE_Steps::STEP_005_CHANGE_SECTION,
                      FTUE_Steps::STEP_004_CHARACTER_CREATION})
        Analytics::Send_FTUE(step);
    engine.StepSeconds(1);           // the backend's start has ended
    Analytics::Send_EpisodeStart();  // the queue leaves with the next event
    EXPECT_EQ(SentSteps(), (std::vector<std::string>{"3", "5"})) << "4 is behind the landmark by then";
    EXPECT_EQ(Save().FTUE_Landmark(), 5);
}

}  // namespace
