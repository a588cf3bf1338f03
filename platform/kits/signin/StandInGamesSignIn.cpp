/*
 * Signs the machine's player in and out and issues server codes. The session file carries the
 * signed-in flag between runs, but the latest code lives only in memory, so after a restart there
 * is none until Authenticate or RequestServerAuthCode makes one.
 */
#include "kits/signin/StandInGamesSignIn.h"

#include "kits/internal/IssuedCredentials.h"
#include "kits/internal/JsonFiles.h"
#include "kits/internal/RandomId.h"

namespace kits {

StandInGamesSignIn::StandInGamesSignIn(Dispatcher& dispatcher, std::filesystem::path accountFile,
                                       std::filesystem::path sessionFile)
    : FaultInjection(dispatcher), accountFile(std::move(accountFile)), sessionFile(std::move(sessionFile)) {
    const auto session = detail::ReadJsonFile(this->sessionFile);
    signedIn = session && session->is_object() && session->value("signedIn", false);
}

void StandInGamesSignIn::Authenticate(std::function<void(bool signedIn)> done) {
    Answer(GamesOperation::SignIn, [this, done = std::move(done)](bool failed) {
        // The session is written before the flag is set, so a failed write doesn't start a sign-in
        // that the next run would forget.
        if (!failed && activated && detail::WriteJsonFile(sessionFile, {{"signedIn", true}})) {
            signedIn = true;
            authCode = NewCode();
        }
        if (done) done(!failed && signedIn);
    });
}

void StandInGamesSignIn::SignOut() {
    signedIn = false;
    authCode.clear();
    detail::RemoveFile(sessionFile);
}

void StandInGamesSignIn::RequestServerAuthCode(std::function<void(const std::string& code)> done) {
    Answer(GamesOperation::AuthCode, [this, done = std::move(done)](bool failed) {
        if (!failed && signedIn) authCode = NewCode();
        if (done) done(!failed && signedIn ? authCode : std::string());
    });
}

std::string StandInGamesSignIn::NewCode() const {
    if (!config.requestServerAuthCode) return "";
    detail::IssuedCredentials codes(accountFile, 21, detail::kDigits);
    std::string code = "4/" + detail::RandomId(70);
    // A code that couldn't be recorded is withheld, since a later check against the account file
    // wouldn't find it.
    return codes.Issue(code) ? code : "";
}

}  // namespace kits
