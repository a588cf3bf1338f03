// FirebaseManager: signing in (anonymously, or with a provider's credential), the sign-in
// wait and what follows every authentication.
#include <string>

#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/online/FirebaseManager.h"
#include "kits/Kits.h"

namespace {

bool IsLaunchOrHomeScene() {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    return scene == "1_Launch" || scene == "2_MyLibrary";
}

}  // namespace

void FirebaseManager::SignIn() {
    if (!instance || !dependenciesOK || !auth) {
        CoreNetwork::OnSocialConnect.Raise();
        return;
    }
    if (!auth->CurrentUserId().empty() && signProvider == SignProvider::Firebase) {
        OnUserAuthenticated();  // the user of an earlier run stays; no new account
        return;
    }
    if (signProvider != SignProvider::Firebase) playerId_PreSign = PlayerId();

    StopRoutine(signInWait);  // one attempt at a time: the newer one reports
    signInWait = StartRoutine(SignInWait());
    const std::uint64_t attempt = signInAttempt;
    engine::Ref<FirebaseManager> self = this;
    switch (signProvider) {
        case SignProvider::Firebase:
            auth->SignInAnonymously([self, attempt](const kits::AuthResult&) {
                if (self && self->signInAttempt == attempt) self->signed_ = true;
            });
            break;
        case SignProvider::Facebook: {
            const auto token = kits::Current().GetSocialLogin().CurrentAccessToken();
            SignInWithCredential(
                {kits::Credential::Provider::Social, token ? token->tokenString : std::string()});
            break;
        }
        case SignProvider::Google:
            RequestGamesCode();
            break;
        case SignProvider::Apple:
            // No credential sign-in on this platform: the attempt ends at once as a failed one.
            signProvider = SignProvider::Firebase;
            signed_ = true;
            break;
    }
}

void FirebaseManager::RequestGamesCode() {
    const std::uint64_t attempt = signInAttempt;
    engine::Ref<FirebaseManager> self = this;
    kits::Current().GetGamesSignIn().RequestServerAuthCode([self, attempt](const std::string& code) {
        if (!self || self->signInAttempt != attempt) return;
        if (code.empty()) {
            self->signProvider = SignProvider::Firebase;
            self->signed_ = true;
            return;
        }
        self->SignInWithCredential({kits::Credential::Provider::Games, code});
    });
}

void FirebaseManager::SignInWithCredential(const kits::Credential& credential) {
    const std::uint64_t attempt = signInAttempt;
    engine::Ref<FirebaseManager> self = this;
    auth->SignInWithCredential(credential, [self, attempt](const kits::AuthResult& result) {
        if (!self || self->signInAttempt != attempt) return;
        if (!result.ok) self->signProvider = SignProvider::Firebase;
        self->signed_ = true;
    });
}

engine::Routine FirebaseManager::SignInWait() {
    ++signInAttempt;  // an answer to an earlier attempt no longer counts
    signed_ = false;
    const double started = engine::Time::RealtimeSinceStartup();
    while (!signed_) {
        co_await wait;
        if (!signed_ && TimedOut(started)) {
            ++signInAttempt;
            signProvider = SignProvider::Firebase;
            break;
        }
    }
    if (!auth->CurrentUserId().empty()) {
        OnUserAuthenticated();
    } else {
        OnInitialized.Raise();
        CoreNetwork::OnSocialConnect.Raise();
    }
}

void FirebaseManager::OnUserAuthenticated() {
    const std::string id = PlayerId();
    if (!id.empty()) {
        app->GetAnalytics().SetUserProperty("id", id);
        OnAuthenticate.Raise();
    }
    if (!startProgressCheckDone || signProvider != SignProvider::Firebase) {
        if (IsLaunchOrHomeScene()) {
            if (signProvider == SignProvider::Firebase || playerId_PreSign.empty() ||
                playerId_PreSign != id) {
                CheckProgress();
                return;
            }
        } else if (!startProgressCheckDone) {
            // The first authentication ended during an episode: the launch's listeners
            // (analytics among them) still hear that the backend has started.
            OnInitialized.Raise();
        }
    }
    CoreNetwork::OnSocialConnect.Raise();
}
