#pragma once
// Stand-in sign-in. Accounts live on the services' side (the users file in the cloud
// folder, shared by every install); the current user of an install lives in that
// install's session file, so each install keeps its own user across runs.
#include <filesystem>

#include "kits/Clock.h"
#include "kits/backend/Auth.h"
#include "kits/backend/BackendFaults.h"

namespace kits {

class StandInAuth final : public Auth {
public:
    StandInAuth(BackendLink& link, std::filesystem::path usersFile, std::filesystem::path sessionFile,
                Clock clock);

    std::string CurrentUserId() const override { return currentUserId; }
    void SignInAnonymously(std::function<void(const AuthResult&)> done) override;
    void SignOut() override;

private:
    std::string CreateAnonymousUser();

    BackendLink& link;
    std::filesystem::path usersFile;
    std::filesystem::path sessionFile;
    Clock clock;
    std::string currentUserId;
};

}  // namespace kits
