#include "kits/signin/StandInSocialLogin.h"

#include "engine/log/Log.h"
#include "kits/internal/JsonFiles.h"
#include "kits/internal/RandomId.h"

namespace kits {
using detail::Json;

StandInSocialLogin::StandInSocialLogin(Dispatcher& dispatcher, std::filesystem::path accountFile,
                                       std::filesystem::path sessionFile)
    : FaultInjection(dispatcher), accountFile(std::move(accountFile)), sessionFile(std::move(sessionFile)) {
    if (const auto session = detail::ReadJsonFile(this->sessionFile); session && session->is_object()) {
        SocialAccessToken stored{session->value("userId", ""), session->value("token", "")};
        if (!stored.userId.empty() && !stored.tokenString.empty()) token = std::move(stored);
    }
}

void StandInSocialLogin::Init(const SocialConfig& config, std::function<void()> done) {
    if (config.appId.empty()) engine::log::Warning("kits: social login initialised without an app id");
    Answer(SocialOperation::Init, [this, done = std::move(done)](bool failed) {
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
        if (!failed && initialized) {
            const std::string userId = AccountUserId();
            SocialAccessToken fresh{userId, detail::RandomId(120)};
            if (!userId.empty() && detail::WriteJsonFile(sessionFile, {{"userId", fresh.userId},
                                                                       {"token", fresh.tokenString}})) {
                token = fresh;
                result = std::move(fresh);
            }
        }
        if (done) done(result);
    });
}

void StandInSocialLogin::LogOut() {
    token.reset();
    detail::RemoveFile(sessionFile);
}

std::optional<SocialAccessToken> StandInSocialLogin::CurrentAccessToken() const {
    return initialized ? token : std::nullopt;
}

std::string StandInSocialLogin::AccountUserId() {
    std::string userId;
    detail::UpdateJsonFile(accountFile, [&](Json& account) {
        if (account.is_object()) userId = account.value("userId", "");
        if (!userId.empty()) return false;
        userId = detail::RandomId(15, detail::kDigits);
        account = {{"userId", userId}};
        return true;
    });
    return userId;
}

}  // namespace kits
