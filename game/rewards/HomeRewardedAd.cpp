/*
 * Chooses an advert profile from remote JSON and answers from it whether adverts can be offered,
 * how long a series waits and what each advert pays. LoadRemote stores the choice in the static
 * _profile, which the queries read and CleanInstance empties. ClaimReward fixes the gems for an
 * advert number, then credits and saves them from the overlay's callback.
 */
#include "game/rewards/HomeRewardedAd.h"

#include <algorithm>

#include "engine/core/TestReset.h"
#include "game/core/config/BusinessRules.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/time/ServerTime.h"
#include "game/online/AdsManager.h"
#include "game/online/Analytics.h"
#include "game/rewards/RewardClaim.h"

namespace {

const engine::TestReset reset{[] { HomeRewardedAd::CleanInstance(); }};

}  // namespace

void HomeRewardedAd::LoadRemote(const std::string& json) {
    const auto config = records::ReadText<HomeRewardedAdConfig>(json);
    if (!config || !config.value().enabled || !config.value().profiles) return;
    for (const HomeRewardedAdProfiles& candidate : *config.value().profiles) {
        if (!candidate.condition.empty() && !BusinessRules::CheckCondition(candidate.condition)) continue;
        if (!candidate.gems || candidate.gems->empty()) continue;
        HomeRewardedAdProfiles profile = candidate;
        // Values below 1 drop out and the rest close up: 0, 5, 10 becomes 5, 10, so advert 1 pays
        // 5.
        std::erase_if(*profile.gems, [](int gems) { return gems < 1; });
        if (profile.gems->empty()) continue;
        _profile = std::move(profile);
        return;
    }
}

bool HomeRewardedAd::AdEnabled() {
    const AdsManager* ads = App::Ads();
    return ads && ads->IsRewardedReady() && _profile && ServerTime::IsValidLocalTime();
}

std::int64_t HomeRewardedAd::GetCooldown() {
    return _profile ? _profile->cooldown : DefaultCooldown;
}

// The number of the advert just finished is also the zero-based index of the next: with 3 values,
// 2 gives true and 3 gives false.
bool HomeRewardedAd::MoreAds(int adNumber) {
    return _profile && _profile->gems && adNumber >= 0 &&
           static_cast<std::size_t>(adNumber) < _profile->gems->size();
}

int HomeRewardedAd::GetGems(int adNumber) {
    if (!_profile || !_profile->gems || adNumber < 1 ||
        static_cast<std::size_t>(adNumber) > _profile->gems->size())
        return 1;
    // Adverts count from 1, the list from 0.
    return (*_profile->gems)[static_cast<std::size_t>(adNumber - 1)];
}

void HomeRewardedAd::ClaimReward(int adNumber, std::function<void()> onRewardsClose) {
    std::vector<GameItem> rewards{GameItem(GameItemType::gems, GetGems(adNumber))};
    if (onRewardsClose) RewardClaim::OnClose.Subscribe(std::move(onRewardsClose));
    RewardClaim::Show(
        rewards,
        [rewards] {
            // The handler credits its own copy of the rewards, so a profile loaded meanwhile
            // cannot change the amount revealed.
            Game* game = App::Game();
            if (!game) return;
            for (const GameItem& item : rewards) game->ItemAdd(item, Analytics::SOURCE_HOME_REWARDED_AD);
            game->Save(false, true);
        },
        0, true, 0);
}

void HomeRewardedAd::CleanInstance() {
    _profile.reset();
}
