/*
 * Starts the social kit with the settings' credentials and announces the end of that start through
 * a static event. When the kit is already up, the event is raised inside Init itself, so listeners
 * must subscribe before calling it.
 */
#include "game/online/FacebookManager.h"

#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "game/core/settings/Settings.h"
#include "kits/Kits.h"

static const engine::ComponentRegistration<FacebookManager> registration("FacebookManager");
static engine::TestReset resetFacebookManager{[] { FacebookManager::OnInitalized.Clear(); }};

void FacebookManager::Init() {
    auto& kit = kits::Current().GetSocialLogin();
    if (kit.IsInitialized()) {
        kit.ActivateApp();
        OnInitalized.Raise();
        return;
    }
    const Settings& settings = Settings::Current();
    kit.Init({settings.socialAppId, settings.socialClientToken}, [] {
        // The callback captures no component: it fetches the kit afresh and raises a static event,
        // so it does not depend on the manager still existing. A failed start skips the activation
        // but still raises the event.
        auto& social = kits::Current().GetSocialLogin();
        if (social.IsInitialized()) social.ActivateApp();
        OnInitalized.Raise();
    });
}

void FacebookManager::LogOutDeveloper() {
    auto& kit = kits::Current().GetSocialLogin();
    if (kit.IsInitialized() && kit.IsLoggedIn()) kit.LogOut();
}
