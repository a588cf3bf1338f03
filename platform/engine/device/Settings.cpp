// The plain settings: reachability, screen, screen sleep, usage analytics, platform name;
// and the reset.
#include <SDL.h>

#include "engine/core/TestReset.h"
#include "engine/device/internal/State.h"

namespace engine::device {
namespace detail {

// Built on the first call, so code that runs during static initialisation can already use it. The
// device services share this one object.
DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace detail

using detail::State;

namespace {
// Assigns a whole fresh state, so a field added to DeviceState is reset without a change here.
const TestReset resetDevice{[] { State() = {}; }};
}  // namespace

Reachability NetworkReachability() {
    return State().reachability;
}
void SetNetworkReachability(Reachability reachability) {
    State().reachability = reachability;
}

ScreenSize GetScreenSize() {
    return State().screen;
}
void SetScreenSize(ScreenSize size) {
    State().screen = size;
}

SafeArea GetSafeArea() {
    // Worked out at each read, so an unset safe area follows later size changes: 1080 x 1920 gives
    // 0, 0, 1080, 1920. Once set, the area no longer depends on the screen.
    const ScreenSize screen = State().screen;
    return State().safeArea.value_or(
        SafeArea{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
}
void SetSafeArea(SafeArea area) {
    State().safeArea = area;
}

void SetScreenSleepAllowed(bool allowed) {
    // Stored before the video check, so the choice is kept even when SDL cannot apply it yet.
    State().sleepAllowed = allowed;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}
bool ScreenSleepAllowed() {
    return State().sleepAllowed;
}

void SetUsageAnalyticsLimitUserTracking(bool limit) {
    State().usageAnalytics.limitUserTracking = limit;
}
void ResumeUsageAnalytics() {
    State().usageAnalytics.started = true;
}
UsageAnalyticsState GetUsageAnalyticsState() {
    return State().usageAnalytics;
}

// The reference leads into the shared state, so a later SetPlatformName changes the text seen
// through it.
const std::string& PlatformName() {
    return State().platformName;
}

void SetPlatformName(std::string_view name) {
    State().platformName = name;
}

}  // namespace engine::device
