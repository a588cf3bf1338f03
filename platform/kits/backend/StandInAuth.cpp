/*
 * Keeps accounts in the shared users file and this install's current user in both memory and the
 * session file. Sign-in requests go through the link and do their work when the answer arrives, so
 * they see the state of that moment, not of the call. Either kind of sign-in ends in MakeCurrent,
 * which saves the session, and the result reports whoever is current afterwards, even when the
 * attempt failed.
 */
#include "kits/backend/StandInAuth.h"

#include "engine/log/Log.h"
#include "kits/internal/IssuedCredentials.h"
#include "kits/internal/JsonFiles.h"
#include "kits/internal/RandomId.h"

namespace kits {
using detail::Json;

namespace {
constexpr std::size_t kUserIdLength = 28;

// These keys are stored inside every account that holds an identity; changing one would stop
// existing accounts from being found and make new ones instead.
const char* IdentityKey(Credential::Provider provider) {
    return provider == Credential::Provider::Social ? "social" : "games";
}

bool AccountExists(const std::filesystem::path& usersFile, const std::string& userId) {
    const auto users = detail::ReadJsonFile(usersFile);
    return users && users->is_object() && users->contains(userId);
}
}  // namespace

StandInAuth::StandInAuth(BackendLink& link, std::filesystem::path usersFile,
                         std::filesystem::path sessionFile, Issuers issuers, Clock clock)
    : link(link),
      usersFile(std::move(usersFile)),
      sessionFile(std::move(sessionFile)),
      issuers(std::move(issuers)),
      clock(std::move(clock)) {
    // The parameter of the same name has been moved from by now, so the member must be named
    // through this.
    const auto session = detail::ReadJsonFile(this->sessionFile);
    if (!session || !session->is_object()) return;
    const std::string userId = session->value("userId", "");
    // A session outlives its account when the shared users file is reset, so the id counts only if
    // the account is still there.
    if (!userId.empty() && AccountExists(this->usersFile, userId)) {
        currentUserId = userId;
    } else if (!userId.empty()) {
        engine::log::Info("kits: the signed-in account no longer exists; signed out");
        detail::RemoveFile(this->sessionFile);
    }
}

void StandInAuth::SignInAnonymously(std::function<void(const AuthResult&)> done) {
    link.Answer(BackendOperation::SignIn, [this, done = std::move(done)](bool failed) {
        // Tested when the answer arrives: of two sign-ins requested together, the first makes the
        // user and the second finds it.
        if (!failed && currentUserId.empty()) CreateAnonymousUser();
        const AuthResult result{!failed && !currentUserId.empty(), currentUserId};
        if (done) done(result);
    });
}

void StandInAuth::SignInWithCredential(const Credential& credential,
                                       std::function<void(const AuthResult&)> done) {
    // The credential is captured by value because the caller's object may be gone by the time the
    // answer arrives.
    link.Answer(BackendOperation::SignIn, [this, credential, done = std::move(done)](bool failed) {
        bool ok = false;
        if (!failed) {
            // Verification comes after the failure check, so a refused request does not use up a
            // games code.
            if (const auto identity = Verify(credential)) {
                const std::string userId = AccountFor(credential.provider, *identity);
                ok = !userId.empty() && MakeCurrent(userId);
            }
        }
        const AuthResult result{ok, currentUserId};
        if (done) done(result);
    });
}

std::optional<std::string> StandInAuth::Verify(const Credential& credential) {
    if (credential.provider == Credential::Provider::Social) {
        return detail::IssuedCredentials(issuers.socialAccountFile, 0, {}).Holder(credential.secret);
    }
    return detail::IssuedCredentials(issuers.gamesAccountFile, 0, {}).Redeem(credential.secret);
}

std::string StandInAuth::AccountFor(Credential::Provider provider, const std::string& identity) {
    const char* key = IdentityKey(provider);
    std::string userId;
    bool created = false;
    // Lookup and creation share one update of the file. A found account returns false because
    // nothing changed; the created flag keeps the handler from running for it.
    const bool written = detail::UpdateJsonFile(usersFile, [&](Json& users) {
        if (!users.is_object()) users = Json::object();
        for (const auto& [id, account] : users.items()) {
            const Json* identities =
                account.is_object() && account.contains("identities") ? &account["identities"] : nullptr;
            if (identities && identities->is_object() && identities->value(key, "") == identity) {
                userId = id;
                return false;
            }
        }
        userId = detail::RandomId(kUserIdLength);
        users[userId] = {{"anonymous", false}, {"createdAt", clock()}, {"identities", {{key, identity}}}};
        created = true;
        return true;
    });
    if (written && created && accountCreated) accountCreated(userId);
    return written ? userId : "";
}

bool StandInAuth::MakeCurrent(const std::string& userId) {
    // The session is saved before memory changes, so a failed write leaves the previous user
    // current in both places. Signing in again as the same user needs no write.
    if (userId != currentUserId && !detail::WriteJsonFile(sessionFile, {{"userId", userId}})) return false;
    currentUserId = userId;
    return true;
}

void StandInAuth::SignOut() {
    currentUserId.clear();
    detail::RemoveFile(sessionFile);
}

// Registers the account before making it current, since the constructor discards a session whose
// account is not in the users file. If only the session write fails, the account stays registered
// but the answer is "".
std::string StandInAuth::CreateAnonymousUser() {
    const std::string userId = detail::RandomId(kUserIdLength);
    const bool registered = detail::UpdateJsonFile(usersFile, [&](Json& users) {
        if (!users.is_object()) users = Json::object();
        users[userId] = {{"anonymous", true}, {"createdAt", clock()}};
        return true;
    });
    if (registered && accountCreated) accountCreated(userId);
    return registered && MakeCurrent(userId) ? userId : "";
}

}  // namespace kits
