// The engine's usage analytics start only when the launch resumes them, limited exactly
// when the player limited data sharing.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/device/UsageAnalytics.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/launch/DataPrivacyOptInFlow.h"
#include "support/FreshPreferences.h"

using DataPrivacyOptInFlowTest = gametest::WithFreshPreferences<GameTest>;

TEST_F(DataPrivacyOptInFlowTest, ResumingStartsTheAnalyticsWithTrackingLimitedByTheDataFlag) {
    EXPECT_FALSE(engine::device::GetUsageAnalyticsState().started);
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited);
        PreferenceFlags::Set("TC_OPTION_DATA", limited);
        DataPrivacyOptInFlow::UserHasOptedIntoLimitedDataCollection_LetsResumeAnalyticsInitialization();
        EXPECT_EQ(engine::device::GetUsageAnalyticsState(),
                  (engine::device::UsageAnalyticsState{true, limited}));
    }
}
