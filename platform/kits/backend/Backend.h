#pragma once
// The hosted backend kit: a dependency check that says whether the kit is usable on this
// device, then its services (sign-in, realtime database, remote configuration, analytics,
// push messaging). Callers check the dependencies first and use the services only when
// the answer was "usable".
#include <functional>
#include <string_view>

#include "kits/backend/Analytics.h"
#include "kits/backend/Auth.h"
#include "kits/backend/Database.h"
#include "kits/backend/Messaging.h"
#include "kits/backend/RemoteConfig.h"

namespace kits {

class Backend {
public:
    virtual ~Backend() = default;

    // `done(usable)` on a later frame.
    virtual void CheckDependencies(std::function<void(bool usable)> done) = 0;

    virtual Auth& GetAuth() = 0;
    // The realtime database at `address`; none for an empty address.
    virtual Database* OpenDatabase(std::string_view address) = 0;
    virtual RemoteConfig& GetRemoteConfig() = 0;
    virtual Analytics& GetAnalytics() = 0;
    virtual Messaging& GetMessaging() = 0;
};

}  // namespace kits
