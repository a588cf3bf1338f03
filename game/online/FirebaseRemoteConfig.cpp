// FirebaseManager: remote configuration.
// FIXME: the built-in defaults, the fetch and the hand-out to each value's owner are
// missing: the start sets no defaults and nothing is fetched, so every value is the
// built-in one.
#include "engine/resources/Resources.h"
#include "game/online/FirebaseManager.h"

void FirebaseManager::RemoteConfigSetDefaulValues() {
    app->GetRemoteConfig().SetDefaults({}, nullptr);
}

std::optional<std::string> FirebaseManager::TestAB() {
    if (!IsRunning()) return std::nullopt;
    return instance->app->GetRemoteConfig().GetString("testAB");
}

std::string FirebaseManager::ShopConfigJson() {
    if (IsRunning()) {
        std::string remote = instance->app->GetRemoteConfig().GetString("shopConfig");
        if (!remote.empty()) return remote;
    }
    return engine::Resources::LoadText("Data/ShopConfig").value_or("");
}

std::string FirebaseManager::SpinnerJson() {
    if (IsRunning()) {
        std::string remote = instance->app->GetRemoteConfig().GetString("spinner");
        if (!remote.empty()) return remote;
    }
    return engine::Resources::LoadText("Data/Spinner").value_or("");
}
