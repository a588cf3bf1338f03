// The backend's start and sign-in: consent first, one anonymous account kept across runs,
// the user properties, and waits that always end.
#include "engine/prefs/Preferences.h"
#include "engine/scenes/SceneManager.h"
#include "game/online/Analytics.h"
#include "kits/internal/JsonFiles.h"
#include "support/BackendFixture.h"

namespace {

// Adds one to the counter at each raise. The counter is captured by reference, so it must outlive
// later raises of the event; the tests keep it as a local and read it after stepping the engine.
void Count(engine::Event<>& event, int& counter) {
    event.Subscribe([&counter] { ++counter; });
}

}  // namespace

// Both launches go through the same start, and the second must find the account the first one
// made. The single entry in users.json rules out a second account made on the way.
TEST_F(BackendTest, ALaunchSignsInAnonymouslyAndTheNextLaunchKeepsTheUser) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    ASSERT_FALSE(user.empty());
    EXPECT_TRUE(FirebaseManager::IsRunningandConnected());
    EXPECT_TRUE(Backend().startProgressCheckDone);
    EXPECT_TRUE(Analytics::IsInitialized());

    Relaunch();
    StartOnlineServices();
    EXPECT_EQ(FirebaseManager::PlayerId(), user);
    const auto users = kits::detail::ReadJsonFile(engine.Folder() / "cloud" / "backend" / "users.json");
    ASSERT_TRUE(users);
    EXPECT_EQ(users->size(), 1u) << "no second account";

    // The record of user properties outlives the relaunch, so one value per launch gives two
    // entries here, and the id is the same in both.
    EXPECT_EQ(UserProperties("id"), (std::vector<std::string>{user, user}));
    EXPECT_EQ(UserProperties("environment"), (std::vector<std::string>{"dev", "dev"}));
    const auto firstOpen = UserProperties("first_open_time_sr");
    ASSERT_EQ(firstOpen.size(), 2u);
    EXPECT_FALSE(firstOpen[0].empty());
    EXPECT_EQ(firstOpen[1], firstOpen[0]) << "written once";
    EXPECT_EQ(UserProperties(std::string(kits::Analytics::AllowAdPersonalizationSignals)),
              (std::vector<std::string>{"True", "True"}));
}

TEST_F(BackendTest, ADataOptOutTurnsAdPersonalisationOff) {
    // This has to be set before the start, because the property is sent during it. With the option
    // at 1 the one launch reports False, where a launch without it reports True.
    engine::prefs::Shared().SetInt("TC_OPTION_DATA", 1);
    StartOnlineServices();
    EXPECT_EQ(UserProperties(std::string(kits::Analytics::AllowAdPersonalizationSignals)),
              (std::vector<std::string>{"False"}));
}

TEST_F(BackendTest, WithTheTermsNotAcceptedNoAccountIsMade) {
    // The scene is started directly and TC_ACCEPTED is left unset. After three seconds neither a
    // current user in the kit nor the accounts file has appeared, so no account was made and then
    // dropped.
    StartIn("1_Launch");
    engine.StepSeconds(3);
    EXPECT_FALSE(FirebaseManager::IsRunning());
    EXPECT_EQ(Kit().GetAuth().CurrentUserId(), "");
    EXPECT_FALSE(std::filesystem::exists(engine.Folder() / "cloud" / "backend" / "users.json"));
    EXPECT_TRUE(UserProperties("id").empty());
}

TEST_F(BackendTest, AppleSignInEndsAtOnceAsAFailedOneAndTheUserStays) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    int connects = 0;
    Count(CoreNetwork::OnSocialConnect, connects);
    // SignIn() goes by the provider in this field, so it is set first. An attempt that fails puts
    // it back to Firebase, raises OnSocialConnect once and leaves the anonymous user signed in.
    Backend().signProvider = FirebaseManager::SignProvider::Apple;
    Backend().SignIn();
    engine.StepSeconds(0.3);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(Backend().signProvider, FirebaseManager::SignProvider::Firebase);
    EXPECT_EQ(FirebaseManager::PlayerId(), user);
}

TEST_F(BackendTest, AGamesCodeThatComesBackEmptyEndsAsAFailedSignIn) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    int connects = 0;
    Count(CoreNetwork::OnSocialConnect, connects);
    Backend().signProvider = FirebaseManager::SignProvider::Google;
    Backend().SignIn();  // the games service is not signed in: no code
    engine.StepSeconds(0.5);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(Backend().signProvider, FirebaseManager::SignProvider::Firebase);
    EXPECT_EQ(FirebaseManager::PlayerId(), user);
    // The user from before the attempt is noted here even though the attempt fails, so it equals
    // the current one.
    EXPECT_EQ(Backend().playerId_PreSign, user);
}

// A kit request that never answers: the wait ends after the time-out, at any time scale.
struct LostAnswer {
    const char* name;
    kits::BackendOperation operation;
    // Whether the backend counts as running after the time-out: a lost dependency check leaves it
    // off, while a lost sign-in leaves it running without a user.
    bool runningAfter;
};
class BackendLostAnswerTest : public BackendTest, public testing::WithParamInterface<LostAnswer> {};

TEST_P(BackendLostAnswerTest, TheStartEndsAfterTheTimeOut) {
    Kit().SetFault(GetParam().operation, kits::Fault::NeverAnswer);
    int initialized = 0, connects = 0;
    Count(FirebaseManager::OnInitialized, initialized);
    Count(CoreNetwork::OnSocialConnect, connects);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    engine.StepSeconds(1);
    // From here game time stands still, so the wait can end only if it counts unscaled time. With
    // a time-out of N seconds, 1 + (N - 2) = N - 1 seconds have passed at the first check, which
    // is too early, and N + 1 at the second, which is past the limit.
    engine::Time::SetTimeScale(0);
    engine.StepSeconds(FirebaseManager::RequestTimeoutSeconds - 2);
    EXPECT_EQ(initialized, 0) << "still waiting";
    engine.StepSeconds(2);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(FirebaseManager::IsRunning(), GetParam().runningAfter);
    EXPECT_EQ(FirebaseManager::PlayerId(), "");
    EXPECT_FALSE(FirebaseManager::SaveCloud({{"/status/gems", "1"}}));
    // OnInitialized is raised in both cases, but the end of a sign-in is reported only where the
    // start got as far as one.
    EXPECT_EQ(connects, GetParam().runningAfter ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, BackendLostAnswerTest,
                         testing::Values(LostAnswer{"DependencyCheck",
                                                    kits::BackendOperation::DependencyCheck, false},
                                         LostAnswer{"SignIn", kits::BackendOperation::SignIn, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, AUserKeptFromAnEarlierRunIsNotUsedWhileTheKitIsUnusable) {
    StartOnlineServices();
    Relaunch();
    // Set after the relaunch and before the scene starts, so the first launch makes its account
    // normally and the second fails its check.
    Kit().SetFault(kits::BackendOperation::DependencyCheck, kits::Fault::Fail);
    int initialized = 0;
    Count(FirebaseManager::OnInitialized, initialized);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    engine.StepSeconds(2);
    EXPECT_FALSE(Kit().GetAuth().CurrentUserId().empty()) << "the kit still keeps it";
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(FirebaseManager::PlayerId(), "");
    EXPECT_FALSE(FirebaseManager::IsRunningandConnected());
    EXPECT_FALSE(FirebaseManager::SaveCloud({{"/status/gems", "1"}}));
}

TEST_F(BackendTest, TheFirstAuthenticationEndingOutsideLaunchAndHomeStillReportsTheStart) {
    // Sixty frames of delay keep the sign-in's answer away long enough to change the scene while
    // it is pending.
    Kit().SetLatencyFrames(60);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    int initialized = 0, connects = 0;
    Count(FirebaseManager::OnInitialized, initialized);
    Count(CoreNetwork::OnSocialConnect, connects);
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([this] { return App::_firebase && App::_firebase->requestQueue.has_value(); }, 5));
    StartIn("Placeholder");  // the sign-in is still on its way
    ASSERT_TRUE(StepUntil([&] { return connects > 0; }, 5));
    EXPECT_EQ(initialized, 1);
    EXPECT_FALSE(Backend().startProgressCheckDone) << "the comparison waits for a later scene";
    EXPECT_TRUE(Analytics::IsInitialized());
}

// A provider sign-in starts the progress comparison only when it changes the account
// while the launch or home scene is shown.
TEST_F(BackendTest, AProviderSignInComparesProgressOnlyAfterSwitchingAccountsOnTheHomeScene) {
    StartOnlineServices();
    const std::string anonymous = FirebaseManager::PlayerId();
    StartIn("2_MyLibrary");
    Kits().GetSocialLogin().LogIn({}, nullptr);
    engine.StepFrames(2);
    ASSERT_TRUE(Kits().GetSocialLogin().IsLoggedIn());
    // Subscribed only now, so the events of the start-up are not counted and the numbers below
    // belong to the Facebook attempts.
    int initialized = 0, connects = 0;
    Count(FirebaseManager::OnInitialized, initialized);
    Count(CoreNetwork::OnSocialConnect, connects);
    const auto signInWithFacebook = [this] {
        // Set again for each attempt, because the end of the previous one has put the field back
        // to Firebase.
        Backend().signProvider = FirebaseManager::SignProvider::Facebook;
        Backend().SignIn();
        engine.StepSeconds(0.5);
    };

    signInWithFacebook();
    const std::string social = FirebaseManager::PlayerId();
    EXPECT_NE(social, anonymous);
    EXPECT_EQ(Backend().playerId_PreSign, anonymous);
    EXPECT_EQ(initialized, 1) << "another account: the comparison ran";
    EXPECT_EQ(connects, 1);

    EXPECT_EQ(Backend().signProvider, FirebaseManager::SignProvider::Firebase);
    signInWithFacebook();
    EXPECT_EQ(FirebaseManager::PlayerId(), social);
    EXPECT_EQ(initialized, 1) << "the same account: only the end of the attempt";
    EXPECT_EQ(connects, 2);

    StartIn("Placeholder");
    // A fresh anonymous user makes the next Facebook sign-in change the account again, as the
    // first one did. Only the scene differs, so an unchanged count of OnInitialized shows that the
    // scene decides.
    Kits().GetBackend().GetAuth().SignOut();
    Kits().GetBackend().GetAuth().SignInAnonymously(nullptr);
    engine.StepFrames(2);
    signInWithFacebook();
    EXPECT_EQ(FirebaseManager::PlayerId(), social);
    EXPECT_EQ(initialized, 1) << "outside launch and home: never";
    EXPECT_EQ(connects, 3);
}

TEST_F(BackendTest, ALostCoreObjectTakesTheBackendsStateAndListenersWithIt) {
    StartOnlineServices();
    int heard = 0;
    for (auto* event : {&FirebaseManager::OnInitialized, &FirebaseManager::OnAuthenticate})
        event->Subscribe([&heard] { ++heard; });
    FirebaseManager::OnUserDeleted.Subscribe([&heard](bool) { ++heard; });
    LoseCoreObject();
    engine.StepFrame();
    EXPECT_FALSE(FirebaseManager::instance);
    EXPECT_FALSE(FirebaseManager::IsRunning());
    // The events are raised by hand after the object is gone. They can still be raised, and a
    // count of zero shows that the earlier listeners were removed with the object.
    FirebaseManager::OnInitialized.Raise();
    FirebaseManager::OnAuthenticate.Raise();
    FirebaseManager::OnUserDeleted.Raise(true);
    EXPECT_EQ(heard, 0);
}
