/*
 * Configures the platform's games sign-in before activating it, then raises the ready event in the
 * same call, so a listener has to be subscribed before Init runs.
 */
#include "game/online/GPGSManager.h"

#include "engine/core/TestReset.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "kits/Kits.h"

static const engine::ComponentRegistration<GPGSManager> registration("GPGSManager");
// The event is static and would otherwise carry its listeners over from one test to the next.
static engine::TestReset resetGPGSManager{[] { GPGSManager::OnInitalized.Clear(); }};

void GPGSManager::Init() {
    auto& kit = kits::Current().GetGamesSignIn();
    kit.Configure({.requestServerAuthCode = true,
                   .forceRefresh = false,
                   .debugLog = engine::log::DiagnosticsEnabled()});
    kit.Activate();
    OnInitalized.Raise();
}

void GPGSManager::LogoutDeveloper() {
    kits::Current().GetGamesSignIn().SignOut();
}
