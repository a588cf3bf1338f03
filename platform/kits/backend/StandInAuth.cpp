#include "kits/backend/StandInAuth.h"

#include "engine/log/Log.h"
#include "kits/internal/JsonFiles.h"
#include "kits/internal/RandomId.h"

namespace kits {
using detail::Json;

namespace {
constexpr std::size_t kUserIdLength = 28;

bool AccountExists(const std::filesystem::path& usersFile, const std::string& userId) {
    const auto users = detail::ReadJsonFile(usersFile);
    return users && users->is_object() && users->contains(userId);
}
}  // namespace

StandInAuth::StandInAuth(BackendLink& link, std::filesystem::path usersFile,
                         std::filesystem::path sessionFile, Clock clock)
    : link(link),
      usersFile(std::move(usersFile)),
      sessionFile(std::move(sessionFile)),
      clock(std::move(clock)) {
    const auto session = detail::ReadJsonFile(this->sessionFile);
    if (!session || !session->is_object()) return;
    const std::string userId = session->value("userId", "");
    if (!userId.empty() && AccountExists(this->usersFile, userId)) {
        currentUserId = userId;
    } else if (!userId.empty()) {
        engine::log::Info("kits: the signed-in account no longer exists; signed out");
        detail::RemoveFile(this->sessionFile);
    }
}

void StandInAuth::SignInAnonymously(std::function<void(const AuthResult&)> done) {
    link.Answer(BackendOperation::SignIn, [this, done = std::move(done)](bool failed) {
        if (!failed && currentUserId.empty()) currentUserId = CreateAnonymousUser();
        const AuthResult result{!failed && !currentUserId.empty(), currentUserId};
        if (done) done(result);
    });
}

void StandInAuth::SignOut() {
    currentUserId.clear();
    detail::RemoveFile(sessionFile);
}

std::string StandInAuth::CreateAnonymousUser() {
    const std::string userId = detail::RandomId(kUserIdLength);
    const bool registered = detail::UpdateJsonFile(usersFile, [&](Json& users) {
        if (!users.is_object()) users = Json::object();
        users[userId] = {{"anonymous", true}, {"createdAt", clock()}};
        return true;
    });
    if (!registered || !detail::WriteJsonFile(sessionFile, {{"userId", userId}})) return "";
    return userId;
}

}  // namespace kits
