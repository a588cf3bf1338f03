// How the online services start with the core object and hand off to the launch.
#include "GameTest.h"
#include "engine/prefs/Preferences.h"
#include "game/core/hub/App.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/settings/Settings.h"
#include "game/core/ui/PopupTC.h"
#include "game/online/AdsManager.h"
#include "game/online/Analytics.h"
#include "game/online/FacebookManager.h"
#include "game/online/FirebaseManager.h"

// Starts the game in a chosen scene and checks when the advert, backend, analytics and social
// services report. SetUp subscribes to three static events before a test calls StartIn, so a
// report made during start-up is counted too. Kit faults and stored preferences are set before
// StartIn, because the services read them while starting. Stepping frames or seconds then lets the
// kits' delayed answers arrive, and the counters show how often each event fired.
class ServicesStartTest : public GameTest {
protected:
    void SetUp() override {
        RunnerLaunch::OnTransparencyChecked.Subscribe([this](bool askForTerms) {
            ++transparencyChecks;
            lastAskForTerms = askForTerms;
        });
        FirebaseManager::OnInitialized.Subscribe([this] { ++backendReports; });
        FacebookManager::OnInitalized.Subscribe([this] { ++socialReports; });
    }

    int transparencyChecks = 0;
    // Starts false, so true proves that a check reported it, while false may also mean that no
    // check has come yet.
    bool lastAskForTerms = false;
    int backendReports = 0;
    int socialReports = 0;
};

TEST_F(ServicesStartTest, AdKitReportReachesTheLaunchRunnerOnALaterFrame) {
    StartIn("1_Launch");
    EXPECT_EQ(transparencyChecks, 0);  // never inside start-up
    engine.StepFrames(3);
    EXPECT_EQ(transparencyChecks, 1);
    EXPECT_TRUE(lastAskForTerms);
}

TEST_F(ServicesStartTest, AdKitReportOutsideTheLaunchSceneGoesNoFurther) {
    StartIn("2_MyLibrary");
    engine.StepFrames(3);
    EXPECT_EQ(transparencyChecks, 0);
    EXPECT_EQ(backendReports, 0);
    EXPECT_FALSE(App::Ads()->initialized);
}

TEST_F(ServicesStartTest, LaunchWaitsForAnAdKitThatNeverReports) {
    // The fault has to be in place before StartIn, which sets the kit's initialisation going. Ten
    // frames are well beyond the three in which a working kit reports.
    Kits().GetAds().SetFault(kits::AdOperation::Initialize, kits::Fault::NeverAnswer);
    StartIn("1_Launch");
    engine.StepFrames(10);
    EXPECT_EQ(transparencyChecks, 0);
}

TEST_F(ServicesStartTest, WithoutTermsToAskTheAdsAndTheBackendStartAtOnce) {
    StartIn("1_Launch");
    // Set before the first frame is stepped, so the advert kit's later report already finds false
    // and passes it on.
    App::Runner<RunnerLaunch>()->askForTerms = false;
    engine.StepSeconds(1);  // dependency check and sign-in
    EXPECT_FALSE(lastAskForTerms);
    EXPECT_TRUE(App::Ads()->initialized);
    EXPECT_EQ(backendReports, 1);
    EXPECT_TRUE(FirebaseManager::IsRunning());
    EXPECT_TRUE(Analytics::IsInitialized());
}

TEST_F(ServicesStartTest, TermsToAskHoldTheAdsAndTheBackendUntilAccepted) {
    StartIn("1_Launch");
    engine.StepFrames(5);
    EXPECT_FALSE(App::Ads()->initialized);
    EXPECT_FALSE(FirebaseManager::IsRunning());

    PopupTC::OnTCOptionsAccept();
    // The adverts start inside the accept call itself, while the backend needs further game time
    // for its dependency check and sign-in.
    EXPECT_TRUE(App::Ads()->initialized);
    engine.StepSeconds(1);
    EXPECT_EQ(backendReports, 1);
    EXPECT_TRUE(FirebaseManager::IsRunning());
}

TEST_F(ServicesStartTest, TermsAcceptedInAnEarlierRunNeedNoWaiting) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    engine.StepSeconds(1);
    EXPECT_TRUE(App::Ads()->initialized);
    EXPECT_EQ(backendReports, 1);
}

TEST_F(ServicesStartTest, AdvertsUseTheUnitTheSettingsName) {
    const std::string unit = "rewarded-unit-from-settings";
    // Settings are copied, changed and replaced as a whole before StartIn, so the kit is started
    // with this unit.
    Settings settings = Settings::Current();
    settings.adsRewardedUnit = unit;
    Settings::Replace(settings);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    engine.StepFrames(5);
    auto& kit = Kits().GetAds();
    kit.Load(unit);
    engine.StepFrames(2);
    ASSERT_TRUE(kit.IsReady(unit)) << "the kit was started with the unit";
    // Showing uses up the loaded advert, so readiness turning false for this unit tells which unit
    // ShowRewarded chose.
    App::Ads()->ShowRewarded("test");
    EXPECT_FALSE(kit.IsReady(unit)) << "the advert of that unit is showing";
}

struct ConsentFlags {
    bool optOutAds, doNotSell;
};
class AdConsentTest : public GameTest, public testing::WithParamInterface<ConsentFlags> {};

TEST_P(AdConsentTest, ConsentAndDoNotSellComeFromTheConsentFlags) {
    auto& prefs = engine::prefs::Shared();
    prefs.SetInt("TC_ACCEPTED", 1);
    // A key is written only for a set flag, so the false cases run with the preference absent.
    // Consent is the inverse of its flag: {true, false} gives no consent and no do-not-sell.
    if (GetParam().optOutAds) prefs.SetInt("TC_OPTION_ADS", 1);
    if (GetParam().doNotSell) prefs.SetInt("TC_OPTION_SELLINFO", 1);
    StartIn("1_Launch");
    engine.StepFrames(3);
    EXPECT_EQ(Kits().GetAds().HasUserConsent(), !GetParam().optOutAds);
    EXPECT_EQ(Kits().GetAds().IsDoNotSell(), GetParam().doNotSell);
}

INSTANTIATE_TEST_SUITE_P(Flags, AdConsentTest,
                         testing::Values(ConsentFlags{false, false}, ConsentFlags{true, false},
                                         ConsentFlags{false, true}, ConsentFlags{true, true}));

TEST_F(ServicesStartTest, UnusableBackendStillReportsItsStart) {
    Kits().GetBackend().SetFault(kits::BackendOperation::DependencyCheck, kits::Fault::Fail);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    engine.StepSeconds(1);
    // The report marks the end of the start, not its success; IsRunning tells the two apart.
    EXPECT_EQ(backendReports, 1);
    EXPECT_FALSE(FirebaseManager::IsRunning());
    EXPECT_FALSE(Analytics::IsInitialized());
}

TEST_F(ServicesStartTest, SocialKitReportsOnceWhetherOrNotItStarted) {
    Kits().GetSocialLogin().SetFault(kits::SocialOperation::Init, kits::Fault::Fail);
    StartIn("1_Launch");
    EXPECT_EQ(socialReports, 0);
    engine.StepFrames(3);
    EXPECT_EQ(socialReports, 1);
    EXPECT_EQ(Kits().GetSocialLogin().ActivationCount(), 0);
}

TEST_F(ServicesStartTest, SocialKitAlreadyUpReportsAtOnceWhenTheCoreIsRebuilt) {
    StartIn("1_Launch");
    engine.StepFrames(3);
    ASSERT_EQ(socialReports, 1);
    LoseCoreObject();
    // The kit outlives the lost core object, so the rebuilt core reports within StartIn, before
    // any frame is stepped. Each of the two starts activates the kit once.
    StartIn("2_MyLibrary");
    EXPECT_EQ(socialReports, 2);
    EXPECT_EQ(Kits().GetSocialLogin().ActivationCount(), 2);
}
