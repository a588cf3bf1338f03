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
    ~AdsManagerTest() override {
        engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
    }

    AdsManager& Ads() { return *App::Ads(); }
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
    engine.StepSeconds(1);
    EXPECT_EQ(dismissals, 2);
}

}  // namespace
