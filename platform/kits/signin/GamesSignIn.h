#pragma once
// The store's games-service sign-in: configure (optionally asking for server
// authorisation codes, which a backend turns into a credential), activate, then
// authenticate the player; a fresh code can be asked for at any time while signed in.
#include <functional>
#include <string>

namespace kits {

struct GamesConfig {
    bool requestServerAuthCode = false;
    bool forceRefresh = false;  // a new refresh token with every code
    bool debugLog = false;
};

class GamesSignIn {
public:
    virtual ~GamesSignIn() = default;

    virtual void Configure(const GamesConfig& config) = 0;
    virtual void Activate() = 0;
    virtual bool IsActivated() const = 0;

    // `done(signedIn)` on a later frame; false when refused or not activated.
    virtual void Authenticate(std::function<void(bool signedIn)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;

    // The code issued at sign-in; "" when signed out or codes were not asked for.
    virtual std::string ServerAuthCode() const = 0;
    // `done(code)` on a later frame with a new code; "" when none can be had.
    virtual void RequestServerAuthCode(std::function<void(const std::string& code)> done) = 0;
};

}  // namespace kits
