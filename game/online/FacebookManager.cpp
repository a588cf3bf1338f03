#include "game/online/FacebookManager.h"

#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "kits/Kits.h"

static const engine::ComponentRegistration<FacebookManager> registration("FacebookManager");
static engine::TestReset resetFacebookManager{[] { FacebookManager::OnInitalized.Clear(); }};

namespace {

// FIXME: the app id and client token are settings of the maker's account with the social
// network; these stand-in values hold their place until the settings carry them.
const kits::SocialConfig kStandInConfig{"stand-in-app-id", "stand-in-client-token"};

}  // namespace

void FacebookManager::Init() {
    auto& kit = kits::Current().GetSocialLogin();
    if (kit.IsInitialized()) {
        kit.ActivateApp();
        OnInitalized.Raise();
        return;
    }
    kit.Init(kStandInConfig, [] {
        auto& social = kits::Current().GetSocialLogin();
        if (social.IsInitialized()) social.ActivateApp();
        OnInitalized.Raise();
    });
}

void FacebookManager::LogOutDeveloper() {
    auto& kit = kits::Current().GetSocialLogin();
    if (kit.IsInitialized() && kit.IsLoggedIn()) kit.LogOut();
}
