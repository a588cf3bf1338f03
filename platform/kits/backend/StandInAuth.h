#pragma once
// Stand-in sign-in. Accounts live on the services' side (the users file in the cloud
// folder, shared by every install, with each account's identities on other services);
// the current user of an install lives in that install's session file, so each install
// keeps its own user across runs. A credential is honoured only when the sign-in
// stand-ins issued it: a live social token, or a games code not used before (it is used up).
#include <filesystem>
#include <optional>

#include "kits/Clock.h"
#include "kits/backend/Auth.h"
#include "kits/backend/BackendFaults.h"

namespace kits {

class StandInAuth final : public Auth {
public:
    struct Issuers {
        std::filesystem::path socialAccountFile;
        std::filesystem::path gamesAccountFile;
    };
    StandInAuth(BackendLink& link, std::filesystem::path usersFile, std::filesystem::path sessionFile,
                Issuers issuers, Clock clock);

    std::string CurrentUserId() const override { return currentUserId; }
    void SignInAnonymously(std::function<void(const AuthResult&)> done) override;
    void SignInWithCredential(const Credential& credential,
                              std::function<void(const AuthResult&)> done) override;
    void SignOut() override;

    // The makers' console: runs with the id of every account the service makes, at once.
    void SetAccountCreatedHandler(std::function<void(const std::string& userId)> handler) {
        accountCreated = std::move(handler);
    }

private:
    std::string CreateAnonymousUser();
    // The identity the credential proves, once: nothing when it is not honoured.
    std::optional<std::string> Verify(const Credential& credential);
    // The account holding the identity, else a new one; "" when the users file fails.
    std::string AccountFor(Credential::Provider provider, const std::string& identity);
    bool MakeCurrent(const std::string& userId);

    BackendLink& link;
    std::filesystem::path usersFile;
    std::filesystem::path sessionFile;
    Issuers issuers;
    Clock clock;
    std::string currentUserId;
    std::function<void(const std::string&)> accountCreated;
};

}  // namespace kits
