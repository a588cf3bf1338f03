#include "game/online/FirebaseManager.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/TestReset.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/ui/PopupTC.h"
#include "kits/Kits.h"

static const engine::ComponentRegistration<FirebaseManager> registration("FirebaseManager");
static engine::TestReset resetFirebaseManager{[] {
    FirebaseManager::instance = nullptr;
    FirebaseManager::OnInitialized.Clear();
}};

void FirebaseManager::Init() {
    instance = this;
    engine::Ref<FirebaseManager> self = this;
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = RunnerLaunch::OnTransparencyChecked.Subscribe([self](bool askForTerms) {
        if (self) self->OnTransparencyChecked(askForTerms);
    });
}

void FirebaseManager::OnTransparencyChecked(bool askForTerms) {
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = 0;
    engine::Ref<FirebaseManager> self = this;
    PopupTC::WhenAccepted(askForTerms, [self] {
        if (self) self->Initialize();
    });
}

void FirebaseManager::Initialize() {
    engine::Ref<FirebaseManager> self = this;
    kits::Current().GetBackend().CheckDependencies([self](bool usable) {
        if (!self) return;
        self->dependenciesOK = usable;
        self->dependenciesChecked = true;
        OnInitialized.Raise();
    });
}

void FirebaseManager::OnDestroy() {
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    if (instance == this) instance = nullptr;
}

bool FirebaseManager::IsRunning() {
    return instance && instance->dependenciesOK;
}

std::string FirebaseManager::SignedInPlayer() {
    return IsRunning() ? kits::Current().GetBackend().GetAuth().CurrentUserId() : std::string();
}

std::string FirebaseManager::PlayerId() {
    return SignedInPlayer();
}

bool FirebaseManager::SaveCloud(const std::map<std::string, std::string>& data) {
    const std::string player = SignedInPlayer();
    if (player.empty()) return false;
    nlohmann::ordered_json changes = nlohmann::ordered_json::object();
    for (const auto& [path, value] : data) changes[path.starts_with('/') ? path.substr(1) : path] = value;
    kits::Current().GetBackend().GetDatabase().Update(player, std::move(changes), nullptr);
    return true;
}

void FirebaseManager::SaveLevelNarrativeVars(int book, int episode, const nlohmann::ordered_json& vars) {
    const std::string player = SignedInPlayer();
    if (player.empty()) return;
    char node[32];
    std::snprintf(node, sizeof node, "/vars/%02d/%03d", book, episode);
    kits::Current().GetBackend().GetDatabase().Set(player + node, vars, nullptr);
}

void FirebaseManager::SaveFullNarrativeVars(const nlohmann::ordered_json& tree) {
    const std::string player = SignedInPlayer();
    if (!player.empty()) kits::Current().GetBackend().GetDatabase().Set(player + "/vars", tree, nullptr);
}

std::optional<std::string> FirebaseManager::TestAB() {
    if (!IsRunning()) return std::nullopt;
    return kits::Current().GetBackend().GetRemoteConfig().GetString("testAB");
}

std::string FirebaseManager::ShopConfigJson() {
    if (IsRunning()) {
        std::string remote = kits::Current().GetBackend().GetRemoteConfig().GetString("shopConfig");
        if (!remote.empty()) return remote;
    }
    return engine::Resources::LoadText("Data/ShopConfig").value_or("");
}

std::string FirebaseManager::GetDatabaseEnv() {
    return "DB_Prod";
}

void FirebaseManager::SignOutDeveloper() {
    if (IsRunning()) kits::Current().GetBackend().GetAuth().SignOut();
}
