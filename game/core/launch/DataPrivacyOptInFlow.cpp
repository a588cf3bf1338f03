/*
 * Stores the player's tracking limit in the engine before analytics resume, so that it applies
 * from their start.
 */
#include "game/core/launch/DataPrivacyOptInFlow.h"

#include "engine/device/UsageAnalytics.h"
#include "game/core/files/PreferenceFlags.h"

void DataPrivacyOptInFlow::UserHasOptedIntoLimitedDataCollection_LetsResumeAnalyticsInitialization() {
    engine::device::SetUsageAnalyticsLimitUserTracking(PreferenceFlags::IsSet("TC_OPTION_DATA"));
    engine::device::ResumeUsageAnalytics();
}
