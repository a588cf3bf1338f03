#pragma once
// AttributionStarter: starts the attribution kit, once, with the developer key (handed
// over by start-up from the settings, never logged), the player's consent choices and,
// when allowed, the backend user id as the customer id. It receives the kit's conversion
// data (when getConversionData is set) and deep links; nothing acts on them yet.
#include <string>

#include "engine/core/Component.h"
#include "engine/templates/ComponentType.h"
#include "kits/attribution/Attribution.h"

class AttributionStarter : public engine::Component {
public:
    std::string devKey;  // not a template field: a secret, from the settings
    bool isDebug = false;
    bool getConversionData = false;

    static void Describe(engine::ComponentType<AttributionStarter>& type);

    // anonymizeUser: collect no advertising ids; anonymizeUserFromTC: give no customer id.
    void Initialize(bool anonymizeUser, bool anonymizeUserFromTC, const std::string& customerUserId);

protected:
    void OnDestroy() override;

private:
    void OnConversionData(const kits::AttributionValues& data);
    void OnDeepLink(const std::string& link);

    bool deepLinksHooked = false;
};
