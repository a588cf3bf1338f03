/*
 * Runs the advertising kit from start-up to the end of each ad. Initialisation is a chain of
 * callbacks: the kit reports ready, the launch runner checks transparency, the terms are accepted,
 * and only then does FinishInitialization pass on the consent choices and install the listeners.
 * From there the kit's callbacks are turned into this class's events, which tell the game how an
 * ad ended. The callbacks hold a Ref and do nothing once the manager is gone.
 */
#include "game/online/AdsManager.h"

#include <utility>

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

// A choice that was never stored reads as 0 and so counts as not set.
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
    // Any earlier subscription is dropped first, so a second report from the kit does not leave
    // two handlers. The new one is in place before the launch runner is called, in case the event
    // is raised within that call.
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = RunnerLaunch::OnTransparencyChecked.Subscribe([self](bool askForTerms) {
        if (self) self->OnTransparencyChecked(askForTerms);
    });
    // Only the launch runner takes the report; in any other scene nothing more happens.
    if (auto* launch = dynamic_cast<RunnerLaunch*>(App::GetRunner()))
        launch->TransparencyChecked(configuration);
}

void AdsManager::OnTransparencyChecked(bool askForTerms) {
    // Used once: the handler removes itself, so a repeated check cannot run the initialisation
    // again.
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = 0;
    engine::Ref<AdsManager> self = this;
    PopupTC::WhenAccepted(askForTerms, [self] {
        if (self) self->FinishInitialization();
    });
}

void AdsManager::FinishInitialization() {
    // Set before SetUpRewarded, whose first LoadRewardedAd does nothing while this is false.
    initialized = true;
    auto& kit = kits::Current().GetAds();
    // The stored option is a refusal, so it is inverted here: 1 gives no consent, while 0 or
    // nothing stored gives consent. The sell option below is passed on as it stands. Both go to
    // the kit before an ad is loaded.
    kit.SetHasUserConsent(!FlagSet("TC_OPTION_ADS"));
    kit.SetDoNotSell(FlagSet("TC_OPTION_SELLINFO"));
    // With ads switched off the kit still gets the choices above, but no listener is set and no ad
    // is loaded.
    if (!Config::AdsEnabled()) return;
    engine::Ref<AdsManager> self = this;
    // A closed ad and one that failed to show end the same way, so a caller waiting on the
    // dismissal can go on in both cases.
    auto dismissed = [self] {
        if (self) self->OnInterstitialDismiss.Raise();
    };
    kits::AdUnitListener interstitial;
    interstitial.hidden = [dismissed](const kits::AdInfo&) { dismissed(); };
    interstitial.displayFailed = [dismissed](const kits::AdInfo&, const kits::AdError&) { dismissed(); };
    kit.SetListener(Settings::Current().adsInterstitialUnit, std::move(interstitial));
    SetUpRewarded();
}

void AdsManager::SetUpRewarded() {
    engine::Ref<AdsManager> self = this;
    kits::AdUnitListener rewarded;
    rewarded.loaded = [self](const kits::AdInfo&) {
        if (self) self->OnRewardedLoaded.Raise();
    };
    rewarded.displayed = [self](const kits::AdInfo&) {
        if (self) self->playingRewarded = true;
    };
    // Whichever of the reward and the closing comes first decides how the attempt ended.
    rewarded.rewardReceived = [self](const kits::AdInfo&, const kits::AdReward&) {
        if (!self) return;
        // The exchange reads and clears the flag in one step. When the reward comes first, Viewed
        // is raised and the later closing finds false, so it raises no Dismiss; when the closing
        // comes first, Dismiss is raised and a late reward is ignored.
        const bool playing = std::exchange(self->playingRewarded, false);
        if (playing) self->OnRewardedViewed.Raise();
    };
    rewarded.hidden = [self](const kits::AdInfo&) {
        if (!self) return;
        const bool playing = std::exchange(self->playingRewarded, false);
        if (playing) self->OnRewardedDismiss.Raise();
        // The next ad is fetched as soon as this one closes, whether or not it was rewarded.
        self->LoadRewardedAd();
    };
    rewarded.displayFailed = [self](const kits::AdInfo&, const kits::AdError&) {
        if (!self) return;
        self->playingRewarded = false;
        // Raised without asking the flag, because an ad that failed to show may never have set it.
        self->OnRewardedDismiss.Raise();
        self->LoadRewardedAd();
    };
    kits::Current().GetAds().SetListener(Settings::Current().adsRewardedUnit, std::move(rewarded));
    // Loaded only after the listener is set, so the loaded report is not missed.
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (initialized && Config::AdsEnabled())
        kits::Current().GetAds().Load(Settings::Current().adsRewardedUnit);
}

bool AdsManager::IsInterstitialReady() const {
    return initialized && Config::AdsEnabled() && App::hasInternet() &&
           kits::Current().GetAds().IsReady(Settings::Current().adsInterstitialUnit);
}

void AdsManager::ShowInterstitial(const std::string& placement) {
    if (!App::hasInternet()) {
        engine::Ref<AdsManager> self = this;
        // The dismissal is raised when the player closes the message, so the game does not move on
        // underneath it.
        PopupInfo::Show("networkError", "unableToConnect", [self] {
            if (self) self->OnInterstitialDismiss.Raise();
        });
        return;
    }
    if (IsInterstitialReady())
        kits::Current().GetAds().Show(Settings::Current().adsInterstitialUnit, placement);
}

bool AdsManager::IsRewardedReady() const {
    return initialized && Config::AdsEnabled() && App::hasInternet() &&
           kits::Current().GetAds().IsReady(Settings::Current().adsRewardedUnit);
}

void AdsManager::ShowRewarded(const std::string& placement) {
    if (!App::hasInternet()) {
        PopupInfo::Show("networkError", "unableToConnect");
        // Raised at once, without waiting for the message to close. An attempt that cannot start
        // counts as dismissed, here and when no ad is ready, so the caller gets an answer and no
        // reward.
        OnRewardedDismiss.Raise();
        return;
    }
    if (!IsRewardedReady()) {
        OnRewardedDismiss.Raise();
        return;
    }
    kits::Current().GetAds().Show(Settings::Current().adsRewardedUnit, placement);
}

void AdsManager::ShowMediationDebugger() {
    if (initialized) kits::Current().GetAds().ShowMediationDebugger();
}

void AdsManager::OnDestroy() {
    // The subscribers are cleared before the kit's listeners are replaced by empty ones, so
    // nothing is told of an ad that ends during the teardown.
    OnInterstitialDismiss.Clear();
    OnRewardedLoaded.Clear();
    OnRewardedViewed.Clear();
    OnRewardedDismiss.Clear();
    if (initialized) {
        kits::Current().GetAds().SetListener(Settings::Current().adsInterstitialUnit, {});
        kits::Current().GetAds().SetListener(Settings::Current().adsRewardedUnit, {});
    }
    // Still needed when the manager goes away before the transparency check has answered.
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
}
