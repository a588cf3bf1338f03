#pragma once
// Stand-in remote configuration. The server's values are a JSON object (key -> text) in
// the cloud folder, set by the makers (SetServerValue, or by hand). The fetched cache and
// the active values belong to this run; expiry is measured with the injected clock.
#include <filesystem>
#include <optional>

#include "kits/Clock.h"
#include "kits/backend/BackendFaults.h"
#include "kits/backend/RemoteConfig.h"

namespace kits {

class StandInRemoteConfig final : public RemoteConfig {
public:
    StandInRemoteConfig(BackendLink& link, std::filesystem::path serverFile, Clock clock);

    void SetDefaults(std::map<std::string, std::string, std::less<>> defaults,
                     std::function<void()> done) override;
    void Fetch(std::int64_t cacheExpirationSeconds, std::function<void(FetchStatus)> done) override;
    void Activate(std::function<void(bool activated)> done) override;
    std::string GetString(std::string_view key) const override;
    FetchStatus LastFetchStatus() const override { return lastFetchStatus; }

    // The makers' console: changes the server's value at once.
    bool SetServerValue(std::string_view key, std::string_view value);
    const std::filesystem::path& ServerFile() const { return serverFile; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    Values ReadServerValues() const;

    BackendLink& link;
    std::filesystem::path serverFile;
    Clock clock;
    Values defaults, fetched, active;
    std::optional<std::int64_t> fetchedAt;  // when the cache was filled from the server
    unsigned fetchedGeneration = 0, activeGeneration = 0;
    FetchStatus lastFetchStatus = FetchStatus::None;
};

}  // namespace kits
