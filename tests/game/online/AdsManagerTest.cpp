/*
 * Plays interstitial and rewarded adverts through a mediation kit whose failures and viewer
 * behaviour the tests choose, and records the events the adverts manager raises. An advert has to
 * be loaded before it can be shown, and the kit's answers arrive over later frames, so the tests
 * step the engine between a call and its check. What matters to a caller is that an attempt ends
 * in an event even when the display fails or the device is offline, since the game may be waiting
 * for it.
 */
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/device/Device.h"
#include "game/core/settings/Settings.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/AdsManager.h"
#include "kits/ads/StandInAdMediation.h"

namespace {

// The interstitial of a launched game whose terms were accepted, so adverts are set up.
class AdsManagerTest : public GameTest {
protected:
    void SetUp() override {
        StartOnlineServices();
        ASSERT_TRUE(Ads().initialized);
        Ads().OnInterstitialDismiss.Subscribe([this] { ++dismissals; });
    }
    // Reachability belongs to the device and not to this fixture, so it is put back here to keep
    // an offline test from affecting the next one.
    ~AdsManagerTest() override {
        engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
    }

    AdsManager& Ads() { return *App::Ads(); }
    // A cast to a reference throws if the kits hold another kind of mediation, so a wrong set-up
    // shows at once.
    kits::StandInAdMediation& Kit() { return dynamic_cast<kits::StandInAdMediation&>(Kits().GetAds()); }
    void LoadInterstitial() {
        Kit().Load(Settings::Current().adsInterstitialUnit);
        engine.StepFrames(3);
    }

    int dismissals = 0;
};

TEST_F(AdsManagerTest, AnInterstitialShownRaisesTheDismissalOnceWhenItCloses) {
    EXPECT_FALSE(Ads().IsInterstitialReady());
    Ads().ShowInterstitial("endNarrative");
    engine.StepFrames(5);
    EXPECT_EQ(dismissals, 0) << "not ready: nothing happens";

    LoadInterstitial();
    ASSERT_TRUE(Ads().IsInterstitialReady());
    Ads().ShowInterstitial("endNarrative");
    EXPECT_FALSE(Ads().IsInterstitialReady()) << "showing";
    engine.StepFrames(10);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(AdsManagerTest, AFailedDisplayAndTheOfflineNoticeAlsoEndTheAttempt) {
    LoadInterstitial();
    // The advert is loaded, so the attempt gets as far as the display and fails there; the
    // dismissal still has to come.
    Kit().SetFault(kits::AdOperation::Show, kits::Fault::Fail);
    Ads().ShowInterstitial("endNarrative");
    engine.StepFrames(10);
    EXPECT_EQ(dismissals, 1);

    engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
    EXPECT_FALSE(Ads().IsInterstitialReady());
    Ads().ShowInterstitial("endNarrative");
    auto* notice = dynamic_cast<PopupInfo*>(PopupManager::Instance()->frontPopup.Get());
    ASSERT_TRUE(notice);
    EXPECT_EQ(dismissals, 1) << "not before the notice closes";
    notice->OnPopupPanelButtonClick("ok", nullptr);
    // Gives the notice time to close. The count of 2 is the failed display plus this offline
    // attempt.
    engine.StepSeconds(1);
    EXPECT_EQ(dismissals, 2);
}

}  // namespace

namespace {

// The rewarded unit loads its first advert when the set-up ends and the next after each
// show; every attempt ends in exactly one of the viewed and dismissed events.
class RewardedAdsTest : public AdsManagerTest {
protected:
    // The base set-up has already started the services by the time these handlers subscribe, so a
    // first load that ended earlier is not counted in loads.
    void SetUp() override {
        AdsManagerTest::SetUp();
        Ads().OnRewardedLoaded.Subscribe([this] { ++loads; });
        Ads().OnRewardedViewed.Subscribe([this] { ends.push_back("viewed"); });
        Ads().OnRewardedDismiss.Subscribe([this] { ends.push_back("dismissed"); });
        engine.StepFrames(3);
    }
    // Ten frames are enough for the advert to show, close and have the next one loaded.
    void Attempt() {
        Ads().ShowRewarded("home_rewarded_ad");
        engine.StepFrames(10);
    }

    int loads = 0;
    std::vector<std::string> ends;
};

TEST_F(RewardedAdsTest, AWatchedAdvertRewardsOnceAndTheNextOneLoads) {
    ASSERT_TRUE(Ads().IsRewardedReady()) << "loaded when the set-up ended";
    Attempt();
    EXPECT_EQ(ends, (std::vector<std::string>{"viewed"})) << "no dismissal when it closes after the reward";
    EXPECT_TRUE(Ads().IsRewardedReady()) << "the next one loaded after the closing";
    // At least one and not an exact number, because the first load may have ended before the
    // counter subscribed.
    EXPECT_GE(loads, 1);

    // The viewer now leaves before the reward, so the second attempt adds a dismissal to the list
    // that already holds the first one's reward.
    Kit().SetViewerClosesEarly(true);
    Attempt();
    EXPECT_EQ(ends, (std::vector<std::string>{"viewed", "dismissed"}));
    EXPECT_TRUE(Ads().IsRewardedReady());
}

TEST_F(RewardedAdsTest, NotReadyFailedAndOfflineAttemptsAreDismissed) {
    Kit().SetFault(kits::AdOperation::Show, kits::Fault::Fail);
    Attempt();
    EXPECT_EQ(ends, (std::vector<std::string>{"dismissed"})) << "failed to display";
    EXPECT_TRUE(Ads().IsRewardedReady()) << "loaded again";

    Kit().SetFault(kits::AdOperation::Show, kits::Fault::None);
    // The advert loaded after the failure can still be shown, but the load that follows it fails,
    // which leaves the unit empty for the next attempt.
    Kit().SetFault(kits::AdOperation::Load, kits::Fault::Fail);
    Kit().SetViewerClosesEarly(false);
    Attempt();
    EXPECT_FALSE(Ads().IsRewardedReady()) << "no fill";
    ends.clear();
    // No frame is stepped before the check, so the dismissal has to be raised inside the call
    // itself.
    Ads().ShowRewarded("home_rewarded_ad");
    EXPECT_EQ(ends, (std::vector<std::string>{"dismissed"})) << "not ready: at once";

    engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
    ends.clear();
    Ads().ShowRewarded("home_rewarded_ad");
    EXPECT_EQ(ends, (std::vector<std::string>{"dismissed"})) << "offline: at once, before the notice closes";
    EXPECT_TRUE(dynamic_cast<PopupInfo*>(PopupManager::Instance()->frontPopup.Get()));
}

}  // namespace
