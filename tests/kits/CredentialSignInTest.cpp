// Credential sign-in: only what the sign-in stand-ins issued is honoured, and each identity
// belongs to one account, whichever install signs in with it.
#include <gtest/gtest.h>

#include <optional>

#include "KitsFixture.h"

namespace kits::testing {
namespace {

class CredentialSignIn : public KitsTest {
protected:
    // Takes the install as a parameter because the tests sign in from two of them. One poll
    // delivers the answer at the latency these tests use, and an empty result means that none
    // came.
    static std::optional<AuthResult> SignInWith(Kits& k, const Credential& credential) {
        std::optional<AuthResult> result;
        k.GetBackend().GetAuth().SignInWithCredential(credential, [&](const AuthResult& r) { result = r; });
        EXPECT_FALSE(result) << "answered inside the call";
        k.Poll();
        return result;
    }
    static std::string Anonymous(Kits& k) {
        std::string id;
        k.GetBackend().GetAuth().SignInAnonymously([&](const AuthResult& r) { id = r.userId; });
        k.Poll();
        return id;
    }
    // The first poll lets Init finish before LogIn is called, and the second delivers the token.
    // If the login yields no token the result is an empty string.
    static std::string SocialToken(Kits& k) {
        k.GetSocialLogin().Init({"app-id", "client-token"}, nullptr);
        k.Poll();
        std::string token;
        k.GetSocialLogin().LogIn({}, [&](const std::optional<SocialAccessToken>& t) {
            if (t) token = t->tokenString;
        });
        k.Poll();
        return token;
    }
    // The code is read after the poll, once Authenticate has had a frame to complete. Calling this
    // for another install gives a code issued to that install.
    static std::string GamesCode(Kits& k) {
        auto& games = k.GetGamesSignIn();
        games.Configure({true, false, false});
        games.Activate();
        games.Authenticate(nullptr);
        k.Poll();
        return games.ServerAuthCode();
    }
};

TEST_F(CredentialSignIn, SocialTokenFindsTheSameAccountFromEveryInstall) {
    // An anonymous user is signed in first to show that the credential does not simply attach to
    // whoever is current: the ids below must differ.
    const std::string anonymous = Anonymous(*kits);
    const auto mine = SignInWith(*kits, {Credential::Provider::Social, SocialToken(*kits)});
    ASSERT_TRUE(mine && mine->ok);
    EXPECT_NE(mine->userId, anonymous) << "a new account holds the identity";
    EXPECT_EQ(kits->GetBackend().GetAuth().CurrentUserId(), mine->userId);

    auto other = Install("other-device");
    // The second install logs in for a token of its own and has no saved session for this user, so
    // the match has to come from the identity behind the token.
    const auto theirs = SignInWith(*other, {Credential::Provider::Social, SocialToken(*other)});
    ASSERT_TRUE(theirs && theirs->ok);
    EXPECT_EQ(theirs->userId, mine->userId);

    Restart();
    EXPECT_EQ(kits->GetBackend().GetAuth().CurrentUserId(), mine->userId) << "kept across runs";
}

TEST_F(CredentialSignIn, GamesCodeIsGoodForOneUseAndNamesOnePlayerPerMachine) {
    const std::string code = GamesCode(*kits);
    ASSERT_FALSE(code.empty());
    const auto first = SignInWith(*kits, {Credential::Provider::Games, code});
    ASSERT_TRUE(first && first->ok);

    // Signing out first leaves no current user who could explain a success, so the second attempt
    // rests on the used code alone.
    kits->GetBackend().GetAuth().SignOut();
    const auto again = SignInWith(*kits, {Credential::Provider::Games, code});
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->ok) << "a used code";

    auto other = Install("other-device");
    // A fresh code from another install still leads to the first account: using a code spends the
    // code, not the player's link to the account.
    const auto theirs = SignInWith(*other, {Credential::Provider::Games, GamesCode(*other)});
    ASSERT_TRUE(theirs && theirs->ok);
    EXPECT_EQ(theirs->userId, first->userId);
}

TEST_F(CredentialSignIn, CredentialsNoStandInHonoursAreRefusedAndTheUserStays) {
    // With a user signed in beforehand, a refusal has someone to keep. Each refused result must
    // name this user, whereas a refusal with nobody signed in carries an empty id.
    const std::string anonymous = Anonymous(*kits);
    // Taken before the logout below, so it is a token that was really issued and has since lost
    // its force, not just a made-up string.
    const std::string loggedOut = SocialToken(*kits);
    kits->GetSocialLogin().LogOut();  // revokes this install's token
    const std::string code = GamesCode(*kits);
    // The last case offers a genuine, unused games code as a social token. It must fail too, which
    // shows that a secret counts only for the provider that issued it.
    for (const Credential& forged :
         {Credential{Credential::Provider::Social, "made-up-token"},
          Credential{Credential::Provider::Social, ""}, Credential{Credential::Provider::Social, loggedOut},
          Credential{Credential::Provider::Games, "4/made-up-code"},
          Credential{Credential::Provider::Social, code}}) {
        const auto result = SignInWith(*kits, forged);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->userId, anonymous);
    }
}

TEST_F(CredentialSignIn, RefusedWhenTheServiceFails) {
    // The token is obtained before the fault is set and is still good, so the refusal can come
    // only from the failing service.
    const std::string token = SocialToken(*kits);
    kits->GetBackend().SetFault(BackendOperation::SignIn, Fault::Fail);
    const auto result = SignInWith(*kits, {Credential::Provider::Social, token});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
}

}  // namespace
}  // namespace kits::testing
