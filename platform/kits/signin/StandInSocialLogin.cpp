/*
 * Restores, issues and drops one install's log-in token. The constructor reads back a saved
 * session, but it stays hidden from callers until an Init answer succeeds. LogIn takes the user id
 * and a fresh random token through the account file, saves the pair to the session file and only
 * then swaps it in; LogOut revokes, forgets and deletes.
 */
#include "kits/signin/StandInSocialLogin.h"

#include "engine/log/Log.h"
#include "kits/internal/IssuedCredentials.h"
#include "kits/internal/JsonFiles.h"
#include "kits/internal/RandomId.h"

namespace kits {
namespace {

detail::IssuedCredentials Tokens(const std::filesystem::path& accountFile) {
    return {accountFile, 15, detail::kDigits};
}

}  // namespace

StandInSocialLogin::StandInSocialLogin(Dispatcher& dispatcher, std::filesystem::path accountFile,
                                       std::filesystem::path sessionFile)
    : FaultInjection(dispatcher), accountFile(std::move(accountFile)), sessionFile(std::move(sessionFile)) {
    if (const auto session = detail::ReadJsonFile(this->sessionFile); session && session->is_object()) {
        // A session missing either half counts as none, so the install starts logged out.
        SocialAccessToken stored{session->value("userId", ""), session->value("token", "")};
        if (!stored.userId.empty() && !stored.tokenString.empty()) token = std::move(stored);
    }
}

void StandInSocialLogin::Init(const SocialConfig& config, std::function<void()> done) {
    if (config.appId.empty()) engine::log::Warning("kits: social login initialised without an app id");
    Answer(SocialOperation::Init, [this, done = std::move(done)](bool failed) {
        // A failed repeat of Init does not undo an earlier success.
        initialized = initialized || !failed;
        if (done) done();
    });
}

void StandInSocialLogin::ActivateApp() {
    if (!initialized) {
        engine::log::Warning("kits: social login activated before it was initialised");
        return;
    }
    ++activations;
}

void StandInSocialLogin::LogIn(const std::vector<std::string>&,
                               std::function<void(const std::optional<SocialAccessToken>&)> done) {
    Answer(SocialOperation::LogIn, [this, done = std::move(done)](bool failed) {
        std::optional<SocialAccessToken> result;
        // The check runs with the answer, not with the call, so a LogIn made before Init's answer
        // can still succeed if that answer arrives first.
        if (!failed && initialized) {
            const std::string userId = Tokens(accountFile).AccountUserId();
            SocialAccessToken fresh{userId, detail::RandomId(120)};
            if (!userId.empty() && Tokens(accountFile).Issue(fresh.tokenString) &&
                detail::WriteJsonFile(sessionFile,
                                      {{"userId", fresh.userId}, {"token", fresh.tokenString}})) {
                // The old token is revoked only once the new one is issued and saved; a failure
                // earlier leaves the current session as it was.
                if (token) Tokens(accountFile).Revoke(token->tokenString);
                token = fresh;
                result = std::move(fresh);
            }
        }
        if (done) done(result);
    });
}

void StandInSocialLogin::LogOut() {
    if (token) Tokens(accountFile).Revoke(token->tokenString);
    token.reset();
    detail::RemoveFile(sessionFile);
}

std::optional<SocialAccessToken> StandInSocialLogin::CurrentAccessToken() const {
    return initialized ? token : std::nullopt;
}

}  // namespace kits
