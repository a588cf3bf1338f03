#pragma once
// Stand-in ad mediation. Every load fills (unless Load is set to Fail: no fill) with an
// advert from kNetworkName worth kRevenue. A shown advert plays itself out, one report
// per answer: displayed, revenue paid, the reward (rewarded units, unless the viewer is
// set to close early), hidden. Nothing is ever shown on screen.
#include <map>

#include "kits/Faults.h"
#include "kits/ads/AdMediation.h"

namespace kits {

enum class AdOperation {
    Initialize,  // NeverAnswer: "initialised" never comes (Fail is not used: the kit always starts)
    Load,        // Fail: no fill
    Show,        // Fail: the advert fails to display
};

class StandInAdMediation final : public AdMediation, public FaultInjection<AdOperation> {
public:
    static constexpr const char* kNetworkName = "StandInNetwork";
    static constexpr double kRevenue = 0.0125;
    static constexpr int kNoFill = 204;
    static constexpr int kNotReady = -24;

    explicit StandInAdMediation(Dispatcher& dispatcher) : FaultInjection(dispatcher) {}

    void Initialize(const AdsConfig& config, std::function<void(const AdsConfiguration&)> done) override;
    bool IsInitialized() const override { return initialized; }
    void SetHasUserConsent(bool consent) override { hasUserConsent = consent; }
    void SetDoNotSell(bool value) override { doNotSell = value; }
    void SetListener(const std::string& adUnitId, AdUnitListener listener) override;
    void Load(const std::string& adUnitId) override;
    bool IsReady(const std::string& adUnitId) const override;
    void Show(const std::string& adUnitId, const std::string& placement) override;
    void ShowMediationDebugger() override { ++debuggerOpenings; }

    // The viewer of rewarded adverts closes them before the reward (default: watches to the end).
    void SetViewerClosesEarly(bool closesEarly) { viewerClosesEarly = closesEarly; }

    bool HasUserConsent() const { return hasUserConsent; }
    bool IsDoNotSell() const { return doNotSell; }
    int DebuggerOpenings() const { return debuggerOpenings; }

private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        bool ready = false;
        bool showing = false;
        std::string placement;
    };
    enum class PlayStep { Displayed, RevenuePaid, Reward, Hidden };

    AdInfo InfoOf(const std::string& adUnitId) const;
    void Play(const std::string& adUnitId, PlayStep step);
    void ReportDisplayFailed(const std::string& adUnitId, AdError error);
    template <class Callback, class... Args>
    void Notify(const std::string& adUnitId, Callback AdUnitListener::*callback, const Args&... args);

    std::map<std::string, Unit> units;
    std::map<std::string, AdUnitListener> listeners;
    bool initialized = false;
    bool hasUserConsent = false;
    bool doNotSell = false;
    bool viewerClosesEarly = false;
    int debuggerOpenings = 0;
};

}  // namespace kits
