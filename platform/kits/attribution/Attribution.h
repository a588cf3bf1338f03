#pragma once
// The install-attribution kit: started once per run with the developer key and the
// player's consent choices; named events with text values. Events sent before the start
// are held and go out when it starts. Conversion data (how the install came about) and
// deep links reach the game's handlers on later frames. Its ad-revenue module, once
// started, logs the revenue of each advert.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kits {

using AttributionValues = std::map<std::string, std::string>;

struct AttributionStart {
    std::string devKey;                // a secret of the game's: never logged
    std::string customerUserId;        // "" to give none (the player did not agree)
    bool collectAdvertisingId = true;  // false when the player asked to stay anonymous
    bool debug = false;
    // Receives the conversion data once the kit has started; none asks for none.
    std::function<void(const AttributionValues&)> conversionDataReceiver;
};

struct AdRevenue {
    std::string monetizationNetwork;  // the network whose advert was shown
    std::string mediationNetwork;     // the mediation kit that chose it
    double revenue = 0;
    std::string currency;
    AttributionValues additionalValues;
};

class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void Start(const AttributionStart& start) = 0;
    virtual bool IsStarted() const = 0;

    virtual void SendEvent(std::string_view name, const AttributionValues& values) = 0;

    // The deep links the app is opened with; an empty handler unsubscribes.
    virtual void SetDeepLinkHandler(std::function<void(const std::string& link)> handler) = 0;

    // The ad-revenue module: revenue logged before its start is dropped.
    virtual void StartAdRevenue(bool debug) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace kits
