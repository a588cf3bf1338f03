/*
 * Tests signing in with the social kit and the games kit, and that Apple sign-in reports itself
 * unsupported here. The social kit must be initialised and the games kit activated before a
 * sign-in can succeed; asked too early, they still answer, but with a refusal. The LogIn and
 * Authenticate helpers make the request, check that no answer came inside the call, then poll one
 * frame and return what arrived. Restart shows what is kept on the device between runs.
 */
#include <gtest/gtest.h>

#include <optional>

#include "KitsFixture.h"

namespace kits::testing {
namespace {

class SocialLogin : public KitsTest {
protected:
    StandInSocialLogin& Social() { return kits->GetSocialLogin(); }

    void Initialise() {
        Social().Init({"app-id", "client-token"}, nullptr);
        PollFrames(1);
    }

    // The outer optional is empty when the callback never ran, the inner one when it ran without a
    // token. Tests therefore check the answer first and the token in it second.
    std::optional<std::optional<SocialAccessToken>> LogIn() {
        std::optional<std::optional<SocialAccessToken>> answer;
        Social().LogIn({"public_profile", "email"},
                       [&](const std::optional<SocialAccessToken>& token) { answer = token; });
        EXPECT_FALSE(answer) << "answered inside the call";
        PollFrames(1);
        return answer;
    }
};

TEST_F(SocialLogin, InitialisesOnALaterFrameAndCountsActivations) {
    bool done = false;
    Social().Init({"app-id", "client-token"}, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_FALSE(Social().IsInitialized());
    Social().ActivateApp();  // too early: not counted
    PollFrames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Social().IsInitialized());
    Social().ActivateApp();
    EXPECT_EQ(Social().ActivationCount(), 1);
}

TEST_F(SocialLogin, FailedInitialisationStillAnswers) {
    Social().SetFault(SocialOperation::Init, Fault::Fail);
    bool done = false;
    Social().Init({"app-id", "client-token"}, [&] { done = true; });
    PollFrames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Social().IsInitialized());
    // The log-in is answered although initialisation failed: the outer optional is filled and the
    // inner one empty.
    const auto answer = LogIn();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer) << "no log-in before the kit is initialised";
}

TEST_F(SocialLogin, LogInHoldsATokenAcrossRunsUntilLogOut) {
    Initialise();
    const auto answer = LogIn();
    ASSERT_TRUE(answer && *answer);
    const SocialAccessToken token = **answer;
    EXPECT_FALSE(token.userId.empty());
    EXPECT_FALSE(token.tokenString.empty());
    EXPECT_TRUE(Social().IsLoggedIn());

    Restart();
    EXPECT_FALSE(Social().IsLoggedIn()) << "not before the kit is initialised";
    Initialise();
    EXPECT_TRUE(Social().IsLoggedIn());
    // The token itself is restored after a restart, not replaced by a new one for the same user.
    EXPECT_EQ(Social().CurrentAccessToken()->tokenString, token.tokenString);

    Social().LogOut();
    EXPECT_FALSE(Social().IsLoggedIn());
    // A further run is started and initialised to show that logging out also removed the stored
    // token.
    Restart();
    Initialise();
    EXPECT_FALSE(Social().IsLoggedIn());
}

TEST_F(SocialLogin, EveryInstallOnTheMachineIsTheSameSocialPlayer) {
    Initialise();
    const auto mine = **LogIn();
    // This install shares the cloud folder but has its own device folder. PollFrames drives only
    // the fixture's kits, so the other install has to be polled by itself.
    auto other = Install("other-device");
    other->GetSocialLogin().Init({"app-id", "client-token"}, nullptr);
    other->Poll();
    std::optional<SocialAccessToken> theirs;
    other->GetSocialLogin().LogIn({}, [&](const std::optional<SocialAccessToken>& t) { theirs = t; });
    other->Poll();
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->userId, mine.userId);
    // The user is shared by both installs, but each log-in is given its own token.
    EXPECT_NE(theirs->tokenString, mine.tokenString);
}

TEST_F(SocialLogin, RefusedLogInGivesNoToken) {
    Initialise();
    Social().SetFault(SocialOperation::LogIn, Fault::Fail);
    const auto answer = LogIn();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(Social().IsLoggedIn());
}

class GamesSignIn : public KitsTest {
protected:
    StandInGamesSignIn& Games() { return kits->GetGamesSignIn(); }

    std::optional<bool> Authenticate() {
        std::optional<bool> signedIn;
        Games().Authenticate([&](bool s) { signedIn = s; });
        EXPECT_FALSE(signedIn) << "answered inside the call";
        PollFrames(1);
        return signedIn;
    }
};

TEST_F(GamesSignIn, SignsInAfterActivationAndIssuesCodesWhenAskedFor) {
    Games().Configure({true, false, true});
    EXPECT_EQ(Authenticate(), false) << "not activated yet";
    Games().Activate();
    EXPECT_EQ(Authenticate(), true);
    const std::string first = Games().ServerAuthCode();
    EXPECT_FALSE(first.empty());

    std::string fresh;
    // A newly requested code also replaces the one ServerAuthCode returns, as the last check of
    // this step shows.
    Games().RequestServerAuthCode([&](const std::string& code) { fresh = code; });
    PollFrames(1);
    EXPECT_FALSE(fresh.empty());
    EXPECT_NE(fresh, first);
    EXPECT_EQ(Games().ServerAuthCode(), fresh);

    Games().SignOut();
    EXPECT_FALSE(Games().IsAuthenticated());
    EXPECT_EQ(Games().ServerAuthCode(), "");
}

TEST_F(GamesSignIn, NoCodesUnlessConfiguredAndRefusalsAnswerFalse) {
    Games().Activate();
    EXPECT_EQ(Authenticate(), true);
    // The sign-in worked, but Configure was not called in this test, so there is no code to hand
    // out.
    EXPECT_EQ(Games().ServerAuthCode(), "");

    // Signs out first, so that the state checked at the end cannot be left over from the
    // successful sign-in.
    Games().SignOut();
    Games().SetFault(GamesOperation::SignIn, Fault::Fail);
    EXPECT_EQ(Authenticate(), false);
    EXPECT_FALSE(Games().IsAuthenticated());
}

TEST_F(GamesSignIn, SignedInStateOutlivesTheRun) {
    Games().Activate();
    Authenticate();
    Restart();
    // True at once in the new run, with neither Activate nor Authenticate called again.
    EXPECT_TRUE(Games().IsAuthenticated());
}

TEST(AppleSignIn, IsNotSupportedOnThisPlatform) {
    EXPECT_FALSE(StandInAppleSignIn().IsCurrentPlatformSupported());
}

}  // namespace
}  // namespace kits::testing
