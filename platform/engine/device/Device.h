#pragma once
// Device services: what the phone would tell the game about itself, as process-wide
// settings with plain defaults so that headless runs and tests behave like a phone that
// is online, full-screen and awake. Each service has its own header, all included here:
//   Network.h        reachability (a setting; default reachable)
//   Screen.h         screen size, safe area, screen-sleep switch
//   Clipboard.h      the system clipboard when video is up, else one in memory
//   DeviceId.h       an identifier generated once per install, kept in the data folder
//   WebAddress.h     opening http, https and mailto addresses in the system browser
//   UsageAnalytics.h the engine's own usage analytics (a recording stand-in)
//   Platform.h       the platform's name (a setting; default "Android")
// Main thread only. The test fixture's reset (engine::TestReset) puts every setting back
// to its default, drops the remembered device id and puts the real browser launcher back.
#include "engine/device/Clipboard.h"
#include "engine/device/DeviceId.h"
#include "engine/device/Network.h"
#include "engine/device/Platform.h"
#include "engine/device/Screen.h"
#include "engine/device/UsageAnalytics.h"
#include "engine/device/WebAddress.h"

namespace engine::device {

constexpr bool IsDebugBuild() {
#ifdef MARIVANE_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

}  // namespace engine::device
