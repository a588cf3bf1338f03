#pragma once
// Stand-in social login. The machine has one social-network account (made on the first
// log-in, kept in the cloud folder with the tokens that are still live), so every install
// that logs in is the same player; each install keeps its own token in its device folder
// across runs, and a log-out revokes it.
#include <filesystem>

#include "kits/Faults.h"
#include "kits/signin/SocialLogin.h"

namespace kits {

enum class SocialOperation {
    Init,   // Fail: initialisation ends without the kit initialised
    LogIn,  // Fail: the log-in is refused
};

class StandInSocialLogin final : public SocialLogin, public FaultInjection<SocialOperation> {
public:
    StandInSocialLogin(Dispatcher& dispatcher, std::filesystem::path accountFile,
                       std::filesystem::path sessionFile);

    void Init(const SocialConfig& config, std::function<void()> done) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override;
    void LogIn(const std::vector<std::string>& readPermissions,
               std::function<void(const std::optional<SocialAccessToken>&)> done) override;
    void LogOut() override;
    bool IsLoggedIn() const override { return initialized && token.has_value(); }
    std::optional<SocialAccessToken> CurrentAccessToken() const override;

    int ActivationCount() const { return activations; }

private:
    std::filesystem::path accountFile;
    std::filesystem::path sessionFile;
    bool initialized = false;
    int activations = 0;
    std::optional<SocialAccessToken> token;
};

}  // namespace kits
