// FirebaseManager: remote configuration. Once the backend is usable the (empty) defaults
// are set and the first fetch starts; the game's return from the background fetches again
// when the last fetch is at least RefetchAfterSeconds old. Each successful fetch is
// activated and every key's text goes to its owner, always in the same order; a failed or
// pending fetch hands out nothing, so every owner keeps what it had.
#include <string>
#include <string_view>

#include "engine/device/Device.h"
#include "engine/files/JsonText.h"
#include "engine/resources/Resources.h"
#include "game/core/hub/App.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/FirebaseManager.h"
#include "game/online/ports/RemoteValueOwners.h"

namespace {

struct Pushed {
    const char* key;
    bool skipEmptyObject;  // "{}" is not handed over
};

// The hand-out order.
constexpr Pushed kPushed[] = {
    {FirebaseManager::KEY_CONFIG, false},         {FirebaseManager::KEY_SHOP, false},
    {FirebaseManager::KEY_SPECIALOFFER, false},   {FirebaseManager::KEY_SEASONALGIFT, false},
    {FirebaseManager::KEY_INITIAL_VALUES, false}, {FirebaseManager::KEY_CLOSET, false},
    {FirebaseManager::KEY_DAILY_PRIZES, true},    {FirebaseManager::KEY_HOME_REWARDED_AD, true},
    {FirebaseManager::KEY_BANNERS, true},         {FirebaseManager::KEY_AB_S5_UNLOCK_ALL_CLOSET, true},
    {FirebaseManager::KEY_AB_NARRATIVE, true},
};

std::string RemoteString(const char* key) {
    return FirebaseManager::instance->app->GetRemoteConfig().GetString(key);
}

// The remote value while remote configuration runs, else the built-in resource's text.
std::string RemoteOrBuiltIn(const char* key, const char* resource) {
    if (FirebaseManager::IsRunningRemoteConfig()) {
        std::string remote = RemoteString(key);
        if (!remote.empty()) return remote;
    }
    return engine::Resources::LoadText(resource).value_or("");
}

}  // namespace

void FirebaseManager::RemoteConfigSetDefaulValues() {
    engine::Ref<FirebaseManager> self = this;
    app->GetRemoteConfig().SetDefaults({}, [self] {
        if (!self) return;
        self->isRemoteConfigInitialized = true;
        self->RemoteConfigFetchDataAsync();
    });
}

void FirebaseManager::RemoteConfigFetchDataAsync() {
    if (!IsRunning() || !isRemoteConfigInitialized) return;
    lastFetch = NetworkTime::NowTS();
    const std::int64_t expiration = engine::device::IsDebugBuild() ? 0 : RemoteConfigCacheSeconds;
    engine::Ref<FirebaseManager> self = this;
    app->GetRemoteConfig().Fetch(expiration, [self](kits::FetchStatus status) {
        if (!self || status != kits::FetchStatus::Success) return;  // failure and pending end here
        self->app->GetRemoteConfig().Activate([self](bool) {
            if (self) self->Dispatch();
        });
    });
}

void FirebaseManager::Dispatch() {
    RemoteValueOwners& owners = Port<RemoteValueOwners>::Get();
    for (const Pushed& pushed : kPushed) {
        const std::string text = RemoteString(pushed.key);
        if (!text.empty() && !(pushed.skipEmptyObject && text == "{}")) owners.Load(pushed.key, text);
        // The settings may carry the remote A/B group, which the save takes whatever came.
        if (std::string_view(pushed.key) == KEY_CONFIG) {
            if (::Game* game = App::Game()) game->OnLoaded();
        }
    }
}

void FirebaseManager::OnApplicationPause(bool paused) {
    if (paused || !IsRunning() || !isRemoteConfigInitialized) return;
    if (NetworkTime::NowTS() - lastFetch >= RefetchAfterSeconds) RemoteConfigFetchDataAsync();
}

bool FirebaseManager::IsRunningRemoteConfig() {
    return instance && instance->dependenciesOK && instance->isRemoteConfigInitialized;
}

std::optional<std::string> FirebaseManager::TestAB() {
    if (!IsRunning()) return std::nullopt;
    return RemoteString(KEY_TESTAB);
}

std::string FirebaseManager::ShopConfigJson() {
    return RemoteOrBuiltIn(KEY_SHOP, "Data/ShopConfig");
}

std::string FirebaseManager::SpinnerJson() {
    return RemoteOrBuiltIn(KEY_SPINNER, "Data/Spinner");
}

std::string FirebaseManager::ConfigJson() {
    return RemoteOrBuiltIn(KEY_CONFIG, "Data/Config");
}

std::string FirebaseManager::ChestPrizesJson() {
    return RemoteOrBuiltIn(KEY_CHESTPRIZES, "Data/KeyChestsPrizes");
}

std::vector<std::string> FirebaseManager::GetFeaturedBooks() {
    if (!IsRunningRemoteConfig()) return {};
    const auto parsed = engine::ParseJson<Json>(RemoteString(KEY_FEATURED_BOOKS), 8);
    if (!parsed || !parsed->is_object()) return {};
    const auto list = parsed->find("featuredList");
    if (list == parsed->end() || !list->is_array()) return {};
    FeaturedBooks featured;
    for (const Json& book : *list) {
        if (!book.is_string()) return {};  // not the value's form: nothing
        featured.featuredList.push_back(book.get<std::string>());
    }
    return featured.featuredList;
}
