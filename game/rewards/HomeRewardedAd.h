#pragma once
// HomeRewardedAd: the rules of the home screen's rewarded adverts, from the remote value
// "homeRewardedAd". The first profile whose condition holds (evaluated once, when the
// value is loaded) and that keeps a gem value of 1 or more becomes the active profile: its
// cool-down separates series of adverts, and advert n of a series gives gems[n - 1]. A
// value that is unreadable, disabled or without a qualifying profile changes nothing.
// The next series' time is the preference NextAdsKey (Unix seconds as text).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records/RecordFields.h"

class HomeRewardedAd {
public:
    HomeRewardedAd() = delete;

    struct HomeRewardedAdProfiles {
        std::string id;
        std::string condition;  // empty: always true
        std::int64_t cooldown = 0;
        std::optional<std::vector<int>> gems;
    };
    struct HomeRewardedAdConfig {
        bool enabled = true;
        std::optional<std::vector<HomeRewardedAdProfiles>> profiles;
    };

    static constexpr std::string_view NextAdsKey = "SR_Next_Home_Rewarded_Ads";
    static constexpr std::string_view Placement = "home_rewarded_ad";
    static constexpr std::int64_t DefaultCooldown = 1800;

    static inline std::optional<HomeRewardedAdProfiles> _profile;  // the active profile

    static void LoadRemote(const std::string& json);
    // A rewarded advert is ready, a profile is active and the device clock can be trusted.
    static bool AdEnabled();
    static std::int64_t GetCooldown();
    static bool MoreAds(int adNumber);  // the series goes on after advert adNumber
    static int GetGems(int adNumber);   // 1 without a profile or outside the series
    // Reveals advert adNumber's gems and credits them ("HOME_REWARDED_AD") when the
    // overlay closes; onRewardsClose runs once the overlay has closed.
    static void ClaimReward(int adNumber, std::function<void()> onRewardsClose);
    static void CleanInstance();
};

template <>
struct records::FieldTable<HomeRewardedAd::HomeRewardedAdProfiles> {
    using P = HomeRewardedAd::HomeRewardedAdProfiles;
    static constexpr auto fields =
        std::tuple{records::Field("id", &P::id), records::Field("condition", &P::condition),
                   records::Field("cooldown", &P::cooldown), records::Field("gems", &P::gems)};
};

template <>
struct records::FieldTable<HomeRewardedAd::HomeRewardedAdConfig> {
    using C = HomeRewardedAd::HomeRewardedAdConfig;
    static constexpr auto fields =
        std::tuple{records::Field("enabled", &C::enabled), records::Field("profiles", &C::profiles)};
};
