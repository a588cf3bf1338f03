#pragma once
// Stand-in attribution: the start, every event, the ad-revenue module's start and every
// revenue become one JSON line in a log file in the cloud folder (what the attribution
// service received):
//   {"type":"start","time":...,"customerUserId":"...","collectAdvertisingId":true,"debug":false,
//    "conversionData":true}
//   {"type":"event","time":...,"name":"app_opened","values":{}}
//   {"type":"adRevenueStart","time":...,"debug":false}
//   {"type":"adRevenue","time":...,"monetizationNetwork":"...","mediationNetwork":"...",
//    "revenue":0.01,"currency":"USD","additionalValues":{"ad_unit":"home"}}
// A second start in the same run is ignored. A started kit with a receiver hands it the
// conversion data of an organic install on a later frame; OpenDeepLink plays the link
// that opens the app.
#include <filesystem>
#include <vector>

#include "kits/Clock.h"
#include "kits/Dispatcher.h"
#include "kits/attribution/Attribution.h"

namespace kits {

class StandInAttribution final : public Attribution {
public:
    StandInAttribution(Dispatcher& dispatcher, std::filesystem::path logFile, Clock clock);

    void Start(const AttributionStart& start) override;
    bool IsStarted() const override { return started; }
    void SendEvent(std::string_view name, const AttributionValues& values) override;
    void SetDeepLinkHandler(std::function<void(const std::string& link)> handler) override;
    void StartAdRevenue(bool debug) override;
    void LogAdRevenue(const AdRevenue& revenue) override;

    // The device's side: the app is opened with this link; the handler set when it
    // arrives receives it.
    void OpenDeepLink(std::string link);

    const std::filesystem::path& LogFile() const { return logFile; }

private:
    struct HeldEvent {
        std::string name;
        AttributionValues values;
    };
    void Record(std::string_view name, const AttributionValues& values);

    Dispatcher& dispatcher;
    std::filesystem::path logFile;
    Clock clock;
    bool started = false;
    bool adRevenueStarted = false;
    std::vector<HeldEvent> held;
    std::function<void(const std::string&)> deepLinkHandler;
};

}  // namespace kits
