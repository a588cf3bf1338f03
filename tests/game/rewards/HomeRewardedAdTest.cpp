// The home rewarded advert: which profile the remote value makes active, the button's
// countdown, and a series of adverts watched from the popup through the ad stand-in.
#include <gtest/gtest.h>

#include "HomeGiftsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/online/AdsManager.h"
#include "game/rewards/HomeRewardedAd.h"
#include "game/rewards/HomeWatchAdButton.h"
#include "game/rewards/PopupWatchAd.h"
#include "kits/ads/StandInAdMediation.h"
#include "support/Screenshot.h"

namespace {

using gametest::kFloatingButtons;

// The tests hand a JSON of profiles to `HomeRewardedAd::LoadRemote`, then work the button and the
// popup by object path and read the effects back from the save, the preferences and the currency
// events. The active profile is static state, so what one call loads is what the next getter
// answers from. Waiting is done in two ways: `now` moves the device clock in seconds, while
// `engine.StepSeconds` only runs frames. A popup test loads its profile through the `beforeHome`
// hook, waits for the button, taps it, and waits for the popup to be idle before tapping inside
// it.
const std::string kButton = std::string(kFloatingButtons) + "/HomeWatchAdButton";
const std::string kPopup = std::string(gametest::kPopups) + "PopupWatchAd";

// For a player who has not paid, the first condition fails and "everyone" is chosen. Its 0 is
// dropped, which leaves a series of two adverts worth 10 and then 20 gems.
const char* const kTwoProfiles = R"({"profiles": [
    {"id": "payers", "condition": "{payer}", "cooldown": 60, "gems": [50]},
    {"id": "everyone", "condition": "", "cooldown": 3600, "gems": [0, 10, 20]}]})";

class HomeRewardedAdTest : public gametest::HomeGiftsTest {
protected:
    // An empty list stands both for no active profile and for a profile without gems, so tests can
    // compare it without a null check.
    std::vector<int> Gems() const {
        return HomeRewardedAd::_profile && HomeRewardedAd::_profile->gems ? *HomeRewardedAd::_profile->gems
                                                                          : std::vector<int>{};
    }
    // Looked up afresh on each call, because the button comes and goes with the popup; null means
    // it is not on show.
    HomeWatchAdButton* Button() {
        engine::GameObject* object = engine::GameObject::Find(kButton);
        return object ? object->GetComponent<HomeWatchAdButton>() : nullptr;
    }
    // Null also when another kind of popup is in front, so only `Front()` can show that no popup
    // is open.
    PopupWatchAd* WatchPopup() { return dynamic_cast<PopupWatchAd*>(Front()); }
};

TEST_F(HomeRewardedAdTest, TheFirstQualifyingProfileWithGemsOfOneOrMoreBecomesActive) {
    LaunchHome(0);
    HomeRewardedAd::LoadRemote(kTwoProfiles);
    EXPECT_EQ(Gems(), (std::vector<int>{10, 20})) << "a player who has not paid";
    EXPECT_EQ(HomeRewardedAd::GetCooldown(), 3600);
    // Adverts count from 1, so with {10, 20} the second is worth 20; a number past the end falls
    // back to 1 gem.
    EXPECT_EQ(HomeRewardedAd::GetGems(2), 20);
    EXPECT_EQ(HomeRewardedAd::GetGems(3), 1) << "beyond the series";
    EXPECT_TRUE(HomeRewardedAd::MoreAds(1));
    EXPECT_FALSE(HomeRewardedAd::MoreAds(2));

    // Values that change nothing.
    for (const char* unchanged :
         {"", "{", R"({"enabled": false, "profiles": [{"gems": [5]}]})", R"({"profiles": []})", R"({})",
          R"({"profiles": [{"gems": [0, -3]}, {"condition": "{gems>100000}", "gems": [7]}]})",
          R"({"profiles": [{"gems": "many"}]})"}) {
        // Each value is loaded over the profile kept from before, so one that cleared or replaced
        // it would fail here.
        HomeRewardedAd::LoadRemote(unchanged);
        EXPECT_EQ(Gems(), (std::vector<int>{10, 20})) << unchanged;
    }
    HomeRewardedAd::LoadRemote(R"({"profiles": [{"gems": [0]}, {"gems": [5]}]})");
    EXPECT_EQ(Gems(), (std::vector<int>{5})) << "values all below 1: the next profile";
    EXPECT_EQ(HomeRewardedAd::GetCooldown(), 0) << "no cool-down given";

    // With the profile gone the getters use their defaults, unlike a profile that gives no
    // cool-down, which reads as 0.
    HomeRewardedAd::CleanInstance();
    EXPECT_EQ(HomeRewardedAd::GetCooldown(), HomeRewardedAd::DefaultCooldown);
    EXPECT_EQ(HomeRewardedAd::GetGems(1), 1);
    EXPECT_FALSE(HomeRewardedAd::AdEnabled()) << "no profile";
}

TEST_F(HomeRewardedAdTest, WithoutAProfileTheButtonStaysHidden) {
    LaunchHome(0);
    engine.StepSeconds(1);
    EXPECT_EQ(engine::GameObject::Find(kButton), nullptr);
}

TEST_F(HomeRewardedAdTest, TwoAdvertsCreditTheirGemsThenThePopupClosesAndTheCountdownStarts) {
    LaunchHome(0, [] { HomeRewardedAd::LoadRemote(kTwoProfiles); });
    ASSERT_TRUE(StepUntil([this] { return Button() != nullptr; }, 120)) << "shown once an advert is ready";
    engine.StepSeconds(0.5);
    EXPECT_EQ(engine.LabelText(kButton + "/Body/Timer/Label"), "Free!");
    gametest::SaveScreenshot(engine, "home_watch_ad_free");

    ASSERT_TRUE(engine.Tap(kButton + "/Body/Disc"));
    // The popup is tapped only once it has reached its idle state.
    ASSERT_TRUE(StepUntil([this] { return WatchPopup() && WatchPopup()->state == Popup::State::Idle; }, 120));
    EXPECT_EQ(engine::GameObject::Find(kButton), nullptr) << "hidden while the popup is up";
    EXPECT_EQ(engine.LabelText(kPopup + "/Panel/Reward/Count"), "x10");
    gametest::SaveScreenshot(engine, "popup_watch_ad");

    const int gems = Save().Gems();
    ASSERT_TRUE(engine.Tap(kPopup + "/Panel/Watch"));
    engine.StepSeconds(0.1);
    EXPECT_TRUE(WatchPopup()->_callingAd);
    // While an advert is running, neither closing nor a second watch may act: the popup must still
    // be there afterwards, and the credit below must be 10 gems, once.
    WatchPopup()->OnPopupPanelButtonClick("close", nullptr);
    WatchPopup()->OnPopupPanelButtonClick("watch_ad", nullptr);
    ClaimRewards();
    EXPECT_EQ(Save().Gems(), gems + 10);
    // The next time is stored as text in seconds as soon as the first advert is credited, not at
    // the end of the series.
    EXPECT_EQ(engine::prefs::Shared().GetString(HomeRewardedAd::NextAdsKey), std::to_string(now + 3600));
    engine.StepSeconds(3.2);
    ASSERT_TRUE(WatchPopup()) << "the next advert of the series is offered at once";
    EXPECT_EQ(engine.LabelText(kPopup + "/Panel/Reward/Count"), "x20");
    EXPECT_FALSE(WatchPopup()->_callingAd);

    ASSERT_TRUE(engine.Tap(kPopup + "/Panel/Watch"));
    ClaimRewards();
    EXPECT_EQ(Save().Gems(), gems + 30);
    engine.StepSeconds(3.5);
    EXPECT_EQ(WatchPopup(), nullptr) << "the series is over";
    EXPECT_EQ(CurrencyEvents(),
              (std::vector<std::string>{"earn GEM HOME_REWARDED_AD 10", "earn GEM HOME_REWARDED_AD 20"}));

    ASSERT_TRUE(Button());
    // The clock has not moved, so exactly 3600 seconds are left, and that reads "2 H."; one second
    // less switches to minutes and seconds.
    EXPECT_EQ(engine.LabelText(kButton + "/Body/Timer/Label"), "2 H.");
    gametest::SaveScreenshot(engine, "home_watch_ad_countdown");
    const int before = Save().Gems();
    ASSERT_TRUE(engine.Tap(kButton + "/Body/Disc"));
    engine.StepSeconds(0.5);
    EXPECT_EQ(Front(), nullptr) << "a tap during the countdown does nothing";
    EXPECT_EQ(Save().Gems(), before);

    // Puts the clock 3599 seconds before the stored time, which is 59 minutes and 59 seconds.
    now = std::stoll(engine::prefs::Shared().GetString(HomeRewardedAd::NextAdsKey)) - 3599;
    engine.StepSeconds(1.1);
    EXPECT_EQ(engine.LabelText(kButton + "/Body/Timer/Label"), "59:59");
    // The clock now equals the stored time, and that is already enough for a free advert.
    now += 3599;
    engine.StepSeconds(1.1);
    EXPECT_EQ(engine.LabelText(kButton + "/Body/Timer/Label"), "Free!");
}

TEST_F(HomeRewardedAdTest, AnAdvertClosedEarlyLeavesThePopupOpenForAnotherTry) {
    // Written before the launch, so the home screen starts with it; text that is no number counts
    // as no wait.
    engine::prefs::Shared().SetString(HomeRewardedAd::NextAdsKey, "soon");
    LaunchHome(0, [] { HomeRewardedAd::LoadRemote(kTwoProfiles); });
    ASSERT_TRUE(StepUntil([this] { return Button() != nullptr; }, 120));
    engine.StepSeconds(0.5);
    EXPECT_EQ(engine.LabelText(kButton + "/Body/Timer/Label"), "Free!") << "an unreadable next time";

    ASSERT_TRUE(engine.Tap(kButton + "/Body/Disc"));
    ASSERT_TRUE(StepUntil([this] { return WatchPopup() && WatchPopup()->state == Popup::State::Idle; }, 120));
    // The cast to a reference throws if another mediation is installed, so the test cannot go on
    // with the wrong one.
    dynamic_cast<kits::StandInAdMediation&>(Kits().GetAds()).SetViewerClosesEarly(true);
    const int gems = Save().Gems();
    ASSERT_TRUE(engine.Tap(kPopup + "/Panel/Watch"));
    engine.StepSeconds(1);
    ASSERT_TRUE(WatchPopup());
    // The flag has to clear after an early close too, or the advert could not be tried again.
    EXPECT_FALSE(WatchPopup()->_callingAd);
    EXPECT_EQ(RewardClaim::Find(), nullptr);
    EXPECT_EQ(Save().Gems(), gems);
    EXPECT_EQ(engine.LabelText(kPopup + "/Panel/Reward/Count"), "x10") << "the same advert again";

    // With no advert running, closing works, unlike the close sent during an advert in the test
    // above.
    ASSERT_TRUE(engine.Tap(kPopup + "/Panel/Close"));
    engine.StepSeconds(1);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_TRUE(Button()) << "back on the home screen";
}

}  // namespace
