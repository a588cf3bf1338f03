#pragma once
// Stand-in attribution: the start and every event become one JSON line in a log file in
// the cloud folder (what the attribution service received):
//   {"type":"start","time":...,"customerUserId":"...","collectAdvertisingId":true,"debug":false}
//   {"type":"event","time":...,"name":"app_opened","values":{}}
// A second start in the same run is ignored.
#include <filesystem>
#include <vector>

#include "kits/Clock.h"
#include "kits/attribution/Attribution.h"

namespace kits {

class StandInAttribution final : public Attribution {
public:
    StandInAttribution(std::filesystem::path logFile, Clock clock);

    void Start(const AttributionStart& start) override;
    bool IsStarted() const override { return started; }
    void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override;

    const std::filesystem::path& LogFile() const { return logFile; }

private:
    struct HeldEvent {
        std::string name;
        std::map<std::string, std::string> values;
    };
    void Record(std::string_view name, const std::map<std::string, std::string>& values);

    std::filesystem::path logFile;
    Clock clock;
    bool started = false;
    std::vector<HeldEvent> held;
};

}  // namespace kits
