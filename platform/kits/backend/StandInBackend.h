#pragma once
// Stand-in backend kit: its services share one link, so one latency and one set of fault
// switches (BackendOperation) cover sign-in, database and remote configuration alike.
// The dependency check answers "usable" unless DependencyCheck is set to Fail. Every
// non-empty address opens the one stand-in database; GetDatabase is the makers' console
// view of it (rules and Admin* calls).
#include <filesystem>

#include "kits/Clock.h"
#include "kits/backend/Backend.h"
#include "kits/backend/StandInAnalytics.h"
#include "kits/backend/StandInAuth.h"
#include "kits/backend/StandInDatabase.h"
#include "kits/backend/StandInMessaging.h"
#include "kits/backend/StandInRemoteConfig.h"

namespace kits {

class StandInBackend final : public Backend, public BackendLink {
public:
    StandInBackend(Dispatcher& dispatcher, const std::filesystem::path& cloudFolder,
                   const std::filesystem::path& deviceFolder, Clock clock);

    void CheckDependencies(std::function<void(bool usable)> done) override;

    StandInAuth& GetAuth() override { return auth; }
    Database* OpenDatabase(std::string_view address) override {
        return address.empty() ? nullptr : &database;
    }
    StandInDatabase& GetDatabase() { return database; }
    StandInRemoteConfig& GetRemoteConfig() override { return remoteConfig; }
    StandInAnalytics& GetAnalytics() override { return analytics; }
    StandInMessaging& GetMessaging() override { return messaging; }

private:
    StandInAuth auth;
    StandInDatabase database;
    StandInRemoteConfig remoteConfig;
    StandInAnalytics analytics;
    StandInMessaging messaging;
};

}  // namespace kits
