#pragma once
// The social-network login kit: initialise once (with the app's ids), report the app as
// activated, log the player in with read permissions and hold the access token that
// proves it until log-out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kits {

struct SocialConfig {
    std::string appId;        // a secret of the game's: never logged
    std::string clientToken;  // the same
};

struct SocialAccessToken {
    std::string userId;       // the player's id on the social network
    std::string tokenString;  // what a backend credential is made from
};

class SocialLogin {
public:
    virtual ~SocialLogin() = default;

    // `done` on a later frame, whatever the outcome; IsInitialized tells which.
    virtual void Init(const SocialConfig& config, std::function<void()> done) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void ActivateApp() = 0;

    // `done(token)` on a later frame; no token when refused, cancelled or not initialised.
    virtual void LogIn(const std::vector<std::string>& readPermissions,
                       std::function<void(const std::optional<SocialAccessToken>&)> done) = 0;
    virtual void LogOut() = 0;

    // Initialised and holding a token.
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
};

}  // namespace kits
