#pragma once
// The backend's remote configuration: text values by key that the makers change on the
// server. Fetch brings the server's values into a cache (a cached copy younger than the
// expiration is served without asking the server); Activate makes the fetched values the
// ones GetString answers with; keys without an active value answer their default, else "".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kits {

enum class FetchStatus {
    None,     // no fetch yet
    Pending,  // the last fetch has not answered
    Success,
    Failure,
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // `done` runs on a later frame.
    virtual void SetDefaults(std::map<std::string, std::string, std::less<>> defaults,
                             std::function<void()> done) = 0;

    virtual void Fetch(std::int64_t cacheExpirationSeconds, std::function<void(FetchStatus)> done) = 0;

    // `done(activated)` on a later frame: whether a newly fetched set became active.
    virtual void Activate(std::function<void(bool activated)> done) = 0;

    virtual std::string GetString(std::string_view key) const = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
};

}  // namespace kits
