#pragma once
// Stand-in games-service sign-in. The machine has one games-service player (kept in the
// cloud folder with the server codes not yet used), so every install that signs in is the
// same player; each install remembers in its device folder whether it is signed in. A code
// is issued at each sign-in and on request (when codes were asked for), good for one use.
#include <filesystem>

#include "kits/Faults.h"
#include "kits/signin/GamesSignIn.h"

namespace kits {

enum class GamesOperation {
    SignIn,    // Fail: authentication is refused
    AuthCode,  // Fail: no fresh code
};

class StandInGamesSignIn final : public GamesSignIn, public FaultInjection<GamesOperation> {
public:
    StandInGamesSignIn(Dispatcher& dispatcher, std::filesystem::path accountFile,
                       std::filesystem::path sessionFile);

    void Configure(const GamesConfig& config) override { this->config = config; }
    void Activate() override { activated = true; }
    bool IsActivated() const override { return activated; }
    void Authenticate(std::function<void(bool signedIn)> done) override;
    bool IsAuthenticated() const override { return signedIn; }
    void SignOut() override;
    std::string ServerAuthCode() const override { return signedIn ? authCode : ""; }
    void RequestServerAuthCode(std::function<void(const std::string& code)> done) override;

    const GamesConfig& Config() const { return config; }

private:
    std::string NewCode() const;

    std::filesystem::path accountFile;
    std::filesystem::path sessionFile;
    GamesConfig config;
    bool activated = false;
    bool signedIn = false;
    std::string authCode;
};

}  // namespace kits
