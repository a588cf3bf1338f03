#pragma once
// Stand-in event analytics: every event, user property and collection switch becomes one
// JSON line in a log file in the cloud folder (what the analytics service received), with
// the time and the signed-in user. Lines look like
//   {"type":"event","time":1700000000,"userId":"...","name":"session_start","params":{"version":"1.0"}}
//   {"type":"userProperty","time":...,"userId":"...","name":"environment","value":"dev"}
//   {"type":"collection","time":...,"userId":"...","enabled":true}
// Events are not recorded while collection is disabled.
#include <filesystem>

#include "kits/Clock.h"
#include "kits/backend/Analytics.h"

namespace kits {

class Auth;

class StandInAnalytics final : public Analytics {
public:
    StandInAnalytics(const Auth& auth, std::filesystem::path logFile, Clock clock);

    void SetCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    const std::filesystem::path& LogFile() const { return logFile; }

private:
    const Auth& auth;
    std::filesystem::path logFile;
    Clock clock;
    bool collectionEnabled = true;
};

}  // namespace kits
