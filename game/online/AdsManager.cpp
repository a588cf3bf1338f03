#include "game/online/AdsManager.h"

#include "engine/core/Ref.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "game/core/config/Config.h"
#include "game/core/hub/App.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/settings/Settings.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupTC.h"
#include "kits/Kits.h"

static const engine::ComponentRegistration<AdsManager> registration("AdsManager");

namespace {

bool FlagSet(const char* key) {
    return engine::prefs::Shared().GetInt(key, 0) == 1;
}

}  // namespace

void AdsManager::Initialize() {
    const Settings& settings = Settings::Current();
    kits::AdsConfig config{settings.adsSdkKey,
                           {{settings.adsInterstitialUnit, kits::AdFormat::Interstitial},
                            {settings.adsRewardedUnit, kits::AdFormat::Rewarded}}};
    engine::Ref<AdsManager> self = this;
    kits::Current().GetAds().Initialize(config, [self](const kits::AdsConfiguration& configuration) {
        if (self) self->OnSdkInitialized(configuration);
    });
}

void AdsManager::OnSdkInitialized(const kits::AdsConfiguration& configuration) {
    engine::Ref<AdsManager> self = this;
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = RunnerLaunch::OnTransparencyChecked.Subscribe([self](bool askForTerms) {
        if (self) self->OnTransparencyChecked(askForTerms);
    });
    // Only the launch runner takes the report; in any other scene nothing more happens.
    if (auto* launch = dynamic_cast<RunnerLaunch*>(App::GetRunner()))
        launch->TransparencyChecked(configuration);
}

void AdsManager::OnTransparencyChecked(bool askForTerms) {
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = 0;
    engine::Ref<AdsManager> self = this;
    PopupTC::WhenAccepted(askForTerms, [self] {
        if (self) self->FinishInitialization();
    });
}

void AdsManager::FinishInitialization() {
    initialized = true;
    auto& kit = kits::Current().GetAds();
    kit.SetHasUserConsent(!FlagSet("TC_OPTION_ADS"));
    kit.SetDoNotSell(FlagSet("TC_OPTION_SELLINFO"));
    if (!Config::AdsEnabled()) return;
    engine::Ref<AdsManager> self = this;
    auto dismissed = [self] {
        if (self) self->OnInterstitialDismiss.Raise();
    };
    kits::AdUnitListener interstitial;
    interstitial.hidden = [dismissed](const kits::AdInfo&) { dismissed(); };
    interstitial.displayFailed = [dismissed](const kits::AdInfo&, const kits::AdError&) { dismissed(); };
    kit.SetListener(Settings::Current().adsInterstitialUnit, std::move(interstitial));
}

bool AdsManager::IsInterstitialReady() const {
    return initialized && Config::AdsEnabled() && App::hasInternet() &&
           kits::Current().GetAds().IsReady(Settings::Current().adsInterstitialUnit);
}

void AdsManager::ShowInterstitial(const std::string& placement) {
    if (!App::hasInternet()) {
        engine::Ref<AdsManager> self = this;
        PopupInfo::Show("networkError", "unableToConnect", [self] {
            if (self) self->OnInterstitialDismiss.Raise();
        });
        return;
    }
    if (IsInterstitialReady())
        kits::Current().GetAds().Show(Settings::Current().adsInterstitialUnit, placement);
}

void AdsManager::ShowRewarded(const std::string& placement) {
    Show(Settings::Current().adsRewardedUnit, placement);
}

void AdsManager::Show(const std::string& unit, const std::string& placement) {
    if (!App::hasInternet()) {
        PopupInfo::Show("networkError", "unableToConnect");
        return;
    }
    auto& kit = kits::Current().GetAds();
    if (kit.IsReady(unit)) kit.Show(unit, placement);
}

void AdsManager::ShowMediationDebugger() {
    if (initialized) kits::Current().GetAds().ShowMediationDebugger();
}

void AdsManager::OnDestroy() {
    OnInterstitialDismiss.Clear();
    if (initialized) kits::Current().GetAds().SetListener(Settings::Current().adsInterstitialUnit, {});
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
}
