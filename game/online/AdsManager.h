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
// FIXME: nothing loads adverts, so one is shown only when the kit has it ready, and the
// caller of a rewarded advert is not told how it ended.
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

    void Initialize();

    // Offline: the message "networkError" / "unableToConnect". Online with an advert ready:
    // shows it, under the placement when one is given. Otherwise nothing.
    // Set up, adverts enabled, online, and the kit has an interstitial loaded.
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement);
    void ShowRewarded(const std::string& placement);
    // The kit's own debugger screen, once the set-up has finished; otherwise nothing.
    void ShowMediationDebugger();

protected:
    void OnDestroy() override;

private:
    void OnSdkInitialized(const kits::AdsConfiguration& configuration);
    void OnTransparencyChecked(bool askForTerms);
    void FinishInitialization();
    void Show(const std::string& unit, const std::string& placement);

    engine::SubscriptionToken transparencyChecked = 0;
};
