#pragma once
// Internal: the device settings of this process, in one place so that one reset clears them.
#include <optional>
#include <string>

#include "engine/device/Device.h"

namespace engine::device::detail {

struct DeviceState {
    Reachability reachability = Reachability::ViaLocalNetwork;
    ScreenSize screen;
    std::optional<SafeArea> safeArea;  // none: the whole screen
    bool sleepAllowed = true;
    std::string clipboard;  // used while SDL video is down
    WebLauncher launcher;   // empty: xdg-open
    std::optional<std::string> deviceId;
    UsageAnalyticsState usageAnalytics;
    std::string platformName = "Android";
};

DeviceState& State();

}  // namespace engine::device::detail
