#pragma once
// DataPrivacyOptInFlow: the engine's own usage analytics wait for the terms. Their
// automatic start is off in the engine already; once the terms are settled, the launch
// resumes them with user tracking limited exactly when the player chose to limit data
// sharing ("TC_OPTION_DATA").
class DataPrivacyOptInFlow {
public:
    DataPrivacyOptInFlow() = delete;

    static void UserHasOptedIntoLimitedDataCollection_LetsResumeAnalyticsInitialization();
};
