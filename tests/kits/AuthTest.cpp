#include <gtest/gtest.h>

#include <optional>

#include "KitsFixture.h"

namespace kits::testing {
namespace {

class Auth : public KitsTest {
protected:
    StandInBackend& Backend() { return kits->GetBackend(); }

    std::optional<AuthResult> SignIn() {
        std::optional<AuthResult> result;
        Backend().GetAuth().SignInAnonymously([&](const AuthResult& r) { result = r; });
        EXPECT_FALSE(result) << "answered inside the call";
        PollFrames(Backend().LatencyFrames());
        // An empty optional means that no answer came, which a caller can tell apart from an
        // answer with ok set to false.
        return result;
    }
};

TEST_F(Auth, DependencyCheckAnswersLaterUsableUnlessSetToFail) {
    struct Case {
        Fault fault;
        // Empty stands for a callback that did not run, which differs from false, the answer of a
        // failed check.
        std::optional<bool> answer;
    };
    for (const Case c :
         {Case{Fault::None, true}, Case{Fault::Fail, false}, Case{Fault::NeverAnswer, std::nullopt}}) {
        Backend().SetFault(BackendOperation::DependencyCheck, c.fault);
        std::optional<bool> usable;
        Backend().CheckDependencies([&](bool u) { usable = u; });
        EXPECT_FALSE(usable);
        PollFrames(5);
        EXPECT_EQ(usable, c.answer);
    }
}

TEST_F(Auth, AnonymousUserIsMadeOnceAndKeptAcrossRunsUntilSignOut) {
    const auto first = SignIn();
    ASSERT_TRUE(first && first->ok);
    EXPECT_EQ(first->userId.size(), 28u);
    EXPECT_EQ(Backend().GetAuth().CurrentUserId(), first->userId);

    Restart();
    EXPECT_EQ(Backend().GetAuth().CurrentUserId(), first->userId)
        << "signed in from the start of the next run";
    EXPECT_EQ(SignIn()->userId, first->userId) << "signing in again keeps the user";

    // The sign-out must be stored as well, or the restart below would bring the old user back. The
    // next sign-in then makes a new user and does not revive the first.
    Backend().GetAuth().SignOut();
    EXPECT_EQ(Backend().GetAuth().CurrentUserId(), "");
    Restart();
    EXPECT_EQ(Backend().GetAuth().CurrentUserId(), "");
    const auto next = SignIn();
    ASSERT_TRUE(next && next->ok);
    EXPECT_NE(next->userId, first->userId);
}

TEST_F(Auth, EachInstallHasItsOwnUser) {
    const auto mine = SignIn()->userId;
    auto other = Install("other-device");
    std::string theirs;
    other->GetBackend().GetAuth().SignInAnonymously([&](const AuthResult& r) { theirs = r.userId; });
    other->Poll();
    EXPECT_FALSE(theirs.empty());
    EXPECT_NE(theirs, mine);
}

TEST_F(Auth, RefusedSignInLeavesNobodySignedIn) {
    Backend().SetFault(BackendOperation::SignIn, Fault::Fail);
    const auto result = SignIn();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->userId, "");
    EXPECT_EQ(Backend().GetAuth().CurrentUserId(), "");
}

TEST_F(Auth, AnswerWaitsForTheConfiguredLatency) {
    // With a latency of 3, two polls must leave the request open and the third must answer it.
    Backend().SetLatencyFrames(3);
    bool answered = false;
    Backend().GetAuth().SignInAnonymously([&](const AuthResult&) { answered = true; });
    PollFrames(2);
    EXPECT_FALSE(answered);
    PollFrames(1);
    EXPECT_TRUE(answered);
}

TEST_F(Auth, SessionOfADeletedAccountIsDropped) {
    SignIn();
    // This leaves a saved session that names an account which no longer exists. The next run has
    // to notice and start with nobody signed in.
    std::filesystem::remove(CloudFile("backend/users.json"));
    Restart();
    EXPECT_EQ(Backend().GetAuth().CurrentUserId(), "");
}

}  // namespace
}  // namespace kits::testing
