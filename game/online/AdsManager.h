#pragma once
// AdsManager: the game's one contact with the ad-mediation kit, a component of the core
// object. Initialize starts the kit; the kit's "initialised" report, which always comes
// on a later frame, is handed to the launch runner when it is the active runner (the
// launch goes no further until then). Once the launch has said whether the terms must
// be asked, and they are accepted when they must be, the set-up finishes: consent and
// do-not-sell go to the kit from the flags "TC_OPTION_ADS" (consent = not set) and
// "TC_OPTION_SELLINFO" (do-not-sell = set).
// An interstitial attempt that ends (closed, failed to display, or the offline notice
// closed) raises OnInterstitialDismiss; callers hold their handler once and test
// IsInterstitialReady before they show one.
// The rewarded unit loads its first advert when the set-up ends and the next one after
// each show; every rewarded attempt ends in exactly one of OnRewardedViewed (the reward
// was earned: the listener grants it) or OnRewardedDismiss (closed before the reward,
// failed to display, not ready, or offline).
// FIXME: nothing loads interstitials, so one is shown only when the kit has it ready; no
// load is retried after a failure and no advert reaches analytics.
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "kits/ads/AdMediation.h"

class AdsManager : public engine::Component {
public:
    bool initialized = false;  // the consent step has finished

    engine::Event<> OnInterstitialDismiss;
    // After each interstitial closes: the network that served it, the mediation's name,
    // the revenue, its currency and the placement.
    static inline engine::Event<std::string, std::string, double, std::string, std::string>
        OnInterstitialAdRevenuePaid;
    engine::Event<> OnRewardedLoaded;
    engine::Event<> OnRewardedViewed;
    engine::Event<> OnRewardedDismiss;

    void Initialize();

    // Offline: the message "networkError" / "unableToConnect". Online with an advert ready:
    // shows it, under the placement when one is given. Otherwise nothing.
    // Set up, adverts enabled, online, and the kit has an interstitial loaded.
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement);
    // Set up, adverts enabled, online, and the kit has a rewarded advert loaded.
    bool IsRewardedReady() const;
    // Offline: the network message and OnRewardedDismiss at once; not ready: the dismissal.
    void ShowRewarded(const std::string& placement);
    void LoadRewardedAd();
    // The kit's own debugger screen, once the set-up has finished; otherwise nothing.
    void ShowMediationDebugger();

protected:
    void OnDestroy() override;

private:
    void OnSdkInitialized(const kits::AdsConfiguration& configuration);
    void OnTransparencyChecked(bool askForTerms);
    void FinishInitialization();
    void SetUpRewarded();

    engine::SubscriptionToken transparencyChecked = 0;
    bool playingRewarded = false;  // displayed; neither its reward nor its closing handled yet
};
