/*
 * Values move through three stages: the server file, the fetched cache and the active set that
 * GetString reads. Fetch fills the cache and raises a generation number; Activate copies the cache
 * and records that number, so comparing the two tells whether anything new is waiting. The cache,
 * active set and defaults live in memory only.
 */
#include "kits/backend/StandInRemoteConfig.h"

#include "kits/internal/JsonFiles.h"

namespace kits {
using detail::Json;

StandInRemoteConfig::StandInRemoteConfig(BackendLink& link, std::filesystem::path serverFile, Clock clock)
    : link(link), serverFile(std::move(serverFile)), clock(std::move(clock)) {}

void StandInRemoteConfig::SetDefaults(Values values, std::function<void()> done) {
    defaults = std::move(values);
    link.Later([done = std::move(done)] {
        if (done) done();
    });
}

void StandInRemoteConfig::Fetch(std::int64_t cacheExpirationSeconds, std::function<void(FetchStatus)> done) {
    // Set at once, so LastFetchStatus shows Pending until the link answers.
    lastFetchStatus = FetchStatus::Pending;
    link.Answer(BackendOperation::Fetch, [this, cacheExpirationSeconds, done = std::move(done)](bool failed) {
        const std::int64_t now = clock();
        // With a fetch at 1000 and an expiration of 60, 1059 is still fresh and 1060 is not. An
        // expiration of 0 makes a copy of the same second stale.
        const bool cacheFresh = fetchedAt && now - *fetchedAt < cacheExpirationSeconds;
        // Freshness is tested before failure, so a fresh cache succeeds even when the link reports
        // a fault.
        if (cacheFresh) {
            lastFetchStatus = FetchStatus::Success;  // served from the cache, no server asked
        } else if (failed) {
            lastFetchStatus = FetchStatus::Failure;
        } else {
            fetched = ReadServerValues();
            fetchedAt = now;
            // Raised even if the values are unchanged, so the next Activate reports true.
            ++fetchedGeneration;
            lastFetchStatus = FetchStatus::Success;
        }
        if (done) done(lastFetchStatus);
    });
}

void StandInRemoteConfig::Activate(std::function<void(bool activated)> done) {
    link.Later([this, done = std::move(done)] {
        const bool activated = fetchedGeneration != activeGeneration;
        if (activated) {
            // Copied, not moved: a later Fetch may still be served from the cache.
            active = fetched;
            activeGeneration = fetchedGeneration;
        }
        if (done) done(activated);
    });
}

std::string StandInRemoteConfig::GetString(std::string_view key) const {
    // Generation 0 means nothing has been activated yet, leaving only the defaults.
    if (activeGeneration != 0) {
        if (auto it = active.find(key); it != active.end()) return it->second;
    }
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return "";
}

bool StandInRemoteConfig::SetServerValue(std::string_view key, std::string_view value) {
    return detail::UpdateJsonFile(serverFile, [&](Json& values) {
        if (!values.is_object()) values = Json::object();
        values[std::string(key)] = value;
        return true;
    });
}

StandInRemoteConfig::Values StandInRemoteConfig::ReadServerValues() const {
    Values values;
    const auto document = detail::ReadJsonFile(serverFile);
    if (!document || !document->is_object()) return values;
    for (const auto& [key, value] : document->items()) {
        // GetString answers text, so numbers, booleans and objects in the server file are stored
        // as their dumped form.
        values[key] = value.is_string() ? value.get<std::string>() : detail::Dump(value);
    }
    return values;
}

}  // namespace kits
