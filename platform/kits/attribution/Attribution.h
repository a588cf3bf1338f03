#pragma once
// The install-attribution kit: started once per run with the developer key and the
// player's consent choices; named events with text values. Events sent before the start
// are held and go out when it starts. Nothing answers.
#include <map>
#include <string>
#include <string_view>

namespace kits {

struct AttributionStart {
    std::string devKey;                // a secret of the game's: never logged
    std::string customerUserId;        // "" to give none (the player did not agree)
    bool collectAdvertisingId = true;  // false when the player asked to stay anonymous
    bool debug = false;
};

class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void Start(const AttributionStart& start) = 0;
    virtual bool IsStarted() const = 0;

    virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace kits
