/*
 * Exercises App as the meeting point of the running game: the active runner, the current book, the
 * accepted terms, the audio and the state of the network. A network response is followed from the
 * core's network object into a log file and on to the active runner. StartIn opens a scene and
 * with it the runner and core object that several tests need. Flags such as App::termsAccepted and
 * App::audioLoaded are static and outlast the call that sets them, so the order of steps inside a
 * test matters.
 */
#include <string>

#include "GameTest.h"
#include "engine/device/Network.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/prefs/Preferences.h"
#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/episode/RunnerNarrative.h"
#include "game/home/RunnerLibrary.h"

namespace {

// A runner that keeps what reaches it.
class RecordingRunner : public Runner {
public:
    int responses = 0;
    std::string lastQuery;
    void OnNetworkResponse(const NetworkResponse& response) override {
        ++responses;
        lastQuery = response.query;
    }
};

}  // namespace

class HubTest : public GameTest {};

TEST_F(HubTest, RunnerOfAControllerTypeAnswersTheActiveRunnerOrNone) {
    EXPECT_EQ(App::Runner<RunnerLaunch>(), nullptr);  // no runner yet: none, and no failure
    StartIn("2_MyLibrary");
    EXPECT_EQ(App::Runner<RunnerLibrary>(), App::GetRunner());
    // Every runner is a Runner, so asking for the base type returns whichever one is active.
    EXPECT_EQ(App::Runner<Runner>(), App::GetRunner());
}

TEST_F(HubTest, RunnerOfTheWrongControllerTypeIsAProgrammingError) {
    StartIn("2_MyLibrary");
#ifdef MARIVANE_DEBUG_BUILD
    // The threadsafe style runs the test binary again for the child process instead of continuing
    // from a plain fork, which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(App::Runner<RunnerLaunch>(), "asked for");
#else
    // Without the debug check the mismatch is answered with null, so callers in such builds must
    // expect it.
    EXPECT_EQ(App::Runner<RunnerLaunch>(), nullptr);
#endif
}

TEST_F(HubTest, BaseRunnerOpensTheStoreAlsoInAnEpisodeAndAnswersNothingElse) {
    StartIn("MV_Narrative");
    Runner* runner = App::Runner<RunnerNarrative>();
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->OnEvent({"showStore", "gemsClick", nullptr}));
    // The function name decides, not the argument: "gemsClick" alone opens nothing. The same event
    // sent as a click is not answered either.
    EXPECT_FALSE(runner->OnEvent({"", "gemsClick", nullptr}));
    EXPECT_FALSE(runner->OnEvent({"updateBadges", "none", nullptr}));
    EXPECT_FALSE(runner->OnClick({"showStore", "gemsClick", nullptr}));
}

TEST_F(HubTest, LegalTermsAcceptedAsksThePreferenceUntilItOnceAnswersTrue) {
    auto& prefs = engine::prefs::Shared();
    EXPECT_FALSE(App::LegalTermsAccepted());  // unset
    // A stored 0 counts like an unset preference, and a false answer is not remembered, so the
    // change to 1 is seen by the next call.
    prefs.SetInt("TC_ACCEPTED", 0);
    EXPECT_FALSE(App::LegalTermsAccepted());
    prefs.SetInt("TC_ACCEPTED", 1);
    EXPECT_TRUE(App::LegalTermsAccepted());
    prefs.DeleteKey("TC_ACCEPTED");
    EXPECT_TRUE(App::LegalTermsAccepted());  // kept for the rest of the run
    EXPECT_TRUE(App::termsAccepted);
}

TEST_F(HubTest, BookIdIsTheNumberBetweenTheFirstTwoUnderscores) {
    // The number must fill the whole gap: "x1" is refused, and "marivane__2" has nothing between
    // its first two underscores, so both give -1. A closing underscore is not required, as
    // marivane_1 shows.
    const struct {
        const char* key;
        int id;
    } cases[] = {{"marivane_1", 1}, {"marivane_12_extra", 12}, {"marivane", -1},
                 {"marivane_", -1}, {"marivane_x1", -1},       {"marivane__2", -1}};
    for (const auto& c : cases) {
        LibraryData::Book book;
        book.key = c.key;
        EXPECT_EQ(book.GetID(), c.id) << c.key;
    }
}

TEST_F(HubTest, BookIntIdLooksTheCurrentBookUpInTheCatalogue) {
    StartIn("1_Launch");
    EXPECT_EQ(App::BookIntId(), -1);      // the catalogue is not loaded yet
    ASSERT_TRUE(App::Library()->Init());  // the built-in catalogue: marivane_1 and marivane_2
    // The capital letter is deliberate: the catalogue lookup ignores case, while Book() returns
    // the spelling it was given.
    App::SetBook("Marivane_2");
    EXPECT_EQ(App::Book(), "Marivane_2");
    EXPECT_EQ(App::BookIntId(), 2);
}

TEST_F(HubTest, NetworkResponsesAreLoggedAsAsciiJsonAndReachTheActiveRunner) {
    StartIn("1_Launch");
    auto* runner = engine::GameObject::Create("Recorder")->AddComponent<RecordingRunner>();
    // The newly added recorder has to be the active runner; otherwise the response would go to the
    // launch scene's own and the counts below would mean nothing.
    ASSERT_EQ(App::GetRunner(), runner);

    App::_net->onNetworkResponse(NetworkResponse("profile", {{"name", "Zoé"}, {"level", 3}}, 0));
    const auto logged = engine::files::ReadWholeFile(engine::folders::PersistentData() / "netlog.json");
    ASSERT_TRUE(logged.has_value());
    EXPECT_EQ(*logged, R"({"name":"Zo\u00e9","level":3})");
    EXPECT_EQ(runner->responses, 1);
    EXPECT_EQ(runner->lastQuery, "profile");
}

TEST_F(HubTest, SocialConnectListenersGoWithTheCoreObject) {
    StartIn("1_Launch");
    int heard = 0;
    CoreNetwork::OnSocialConnect.Subscribe([&] { ++heard; });
    CoreNetwork::OnSocialConnect.Raise();
    // Drops the subscribers along with the core object, so the second Raise reaches nobody and the
    // count stays at 1. The listener holds a reference to a local variable, so it must not outlive
    // this test.
    LoseCoreObject();
    CoreNetwork::OnSocialConnect.Raise();
    EXPECT_EQ(heard, 1);
}

TEST_F(HubTest, AudioControllerIsCreatedOncePerRun) {
    App::LoadAudio();
    App::LoadAudio();
    int controllers = 0;
    // Each comparison adds 0 or 1, so a second controller among the root objects would make the
    // count 2.
    for (const auto& root : engine::RootObjects()) controllers += root->Name() == "AudioController(Clone)";
    EXPECT_EQ(controllers, 1);
    EXPECT_TRUE(App::audioLoaded);
}

TEST_F(HubTest, InternetFollowsTheDevicesReachability) {
    using engine::device::Reachability;
    // Either kind of connection counts as online; only an unreachable network does not.
    const struct {
        Reachability reachability;
        bool online;
    } cases[] = {{Reachability::ViaLocalNetwork, true},
                 {Reachability::ViaCarrierData, true},
                 {Reachability::NotReachable, false}};
    for (const auto& c : cases) {
        engine::device::SetNetworkReachability(c.reachability);
        EXPECT_EQ(App::hasInternet(), c.online);
    }
}
