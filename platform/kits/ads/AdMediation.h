#pragma once
// The ad-mediation kit: started once with the account key and the ad units, it reports
// "initialised" on a later frame. Each unit loads one advert at a time; a loaded advert is
// ready until it is shown. Every report reaches the unit's listener on a later frame, and
// a listener changed in the meantime gets the reports that arrive afterwards.
#include <functional>
#include <string>
#include <vector>

namespace kits {

enum class AdFormat { Interstitial, Rewarded };

struct AdUnit {
    std::string id;  // a secret of the game's: never logged
    AdFormat format = AdFormat::Interstitial;
};

struct AdsConfig {
    std::string sdkKey;  // the account key: never logged
    std::vector<AdUnit> units;
};

// What the kit reports when it has started; callers pass it along.
struct AdsConfiguration {
    std::string countryCode;
};

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string placement;    // as given to Show; empty before
    std::string networkName;  // the network that served the advert
    double revenue = 0;       // in US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Any member may be empty.
struct AdUnitListener {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, const AdError&)> displayFailed;
    std::function<void(const AdInfo&)> revenuePaid;
    std::function<void(const AdInfo&, const AdReward&)> rewardReceived;  // rewarded units only
    std::function<void(const AdInfo&)> hidden;                           // the player closed it
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void Initialize(const AdsConfig& config, std::function<void(const AdsConfiguration&)> done) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    virtual void SetListener(const std::string& adUnitId, AdUnitListener listener) = 0;
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsReady(const std::string& adUnitId) const = 0;
    // Not ready: a display failure is reported.
    virtual void Show(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void ShowMediationDebugger() = 0;
};

}  // namespace kits
