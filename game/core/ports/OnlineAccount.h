#pragma once
// OnlineAccount: what the application core asks of the backend session and the sign-in
// wrappers: the player's identity for labels and versions, the remote A/B group, the
// cloud-save upload, the developer sign-out of the local-data wipe, and the reports the
// launch waits for. The online layer answers; before it is installed there is no backend.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"

class OnlineAccount {
public:
    virtual ~OnlineAccount() = default;
    virtual std::string PlayerId() { return {}; }     // "" while nobody is signed in
    virtual std::string DatabaseEnv() { return {}; }  // the environment the version line names
    virtual std::optional<std::string> TestAB() { return std::nullopt; }  // none: backend not running
    // The save game's multi-path update; false when the backend cannot take it now, so the
    // paths wait for the next upload.
    virtual bool SaveCloud(const std::map<std::string, std::string>& /*paths*/) { return false; }
    virtual void SignOutEverywhere() {}  // every provider and the backend
    // Raised once each wrapper has started, whatever the outcome; the launch waits for all.
    virtual std::vector<engine::Event<>*> StartupReports() { return {}; }
};
