// The comparison of the cloud and local progress: what each situation does, that newer
// progress is never overwritten unseen, and what a restore brings back.
#include "engine/device/Network.h"
#include "engine/prefs/Preferences.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupQuestion.h"
#include "game/episode/NarrativeVars.h"
#include "game/online/PopupCloud.h"
#include "support/BackendFixture.h"

namespace {

using Json = FirebaseManager::Json;
using Provider = FirebaseManager::SignProvider;

// Gives null when there is no popup manager, when no popup is in front and when the front one is
// of another type. An expected null therefore says only that no T is in front, not that the screen
// is empty.
template <class T>
T* Front() {
    PopupManager* popups = PopupManager::Instance();
    return popups ? dynamic_cast<T*>(popups->frontPopup.Get()) : nullptr;
}

class CloudProgressTest : public BackendTest {
protected:
    // The start-up's events, in the order they are raised.
    void RecordEvents() {
        FirebaseManager::OnInitialized.Subscribe([this] { events.push_back("OnInitialized"); });
        CoreNetwork::OnSocialConnect.Subscribe([this] { events.push_back("OnSocialConnect"); });
    }
    // A started, settled backend, on a scene that moves on by itself to nothing.
    std::string Started() {
        // Ends on a scene that is neither launch nor home. Loading it starts no comparison, so a
        // test can prepare the cloud node and the local save first and then start the comparison
        // itself.
        StartOnlineServices();
        DrainQueue();
        StartIn("Placeholder");
        if (LibraryData* library = App::Library()) library->Init();  // the books whose autosaves go
        engine.StepFrames(2);
        return FirebaseManager::PlayerId();
    }
    // Zero is stored as an empty string, not as "0": it stands for a save with no timestamp, as
    // after a reinstall.
    static void SetLocalTimestamp(std::int64_t ts) {
        App::Game()->progress()["timestamp"] = ts == 0 ? std::string() : std::to_string(ts);
    }
    // A cloud copy that a restore may take.
    Json CloudCopy(std::int64_t ts, const std::string& version = "3") {
        // The marker is a key that the game's own save does not contain, so it vanishes when the
        // node is replaced whole and stays when single paths are written or nothing is. The 777
        // gems in the status tell a restored save from the local one.
        Json node = {{"marker", "cloud"},
                     {"progress", {{"timestamp", std::to_string(ts)}, {"summary", "777;4;9;marivane_1;3"}}},
                     {"status", {{"gems", "777"}}}};
        if (!version.empty()) node["progress"]["version"] = version;
        return node;
    }

    std::vector<std::string> events;
};

enum class Action { ErrorPopup, Events, KeepLocal, GetCloud, Ask };

struct ComparisonRow {
    const char* name;
    bool readOk;
    bool nodeExists;
    std::int64_t local, cloud;
    // Counts when the local copy is newer: with 2 it is kept without asking, with 1 the player is
    // asked.
    int gamesPlayed;
    Provider provider;
    // False stands for the check at start-up, true for one that follows a later sign-in.
    bool doneBefore;
    // Expected.
    Action action;
    // Whether the field is back at Firebase as soon as the call returns. In a row whose provider
    // is Firebase already, both values expect the same.
    bool providerReset;
    bool doneAfter;
    bool raisesEvents;  // OnInitialized, then OnSocialConnect
};

class ComparisonTableTest : public CloudProgressTest, public testing::WithParamInterface<ComparisonRow> {};

// The answer is handed to OnProgressCheck directly, so a row can pair a read result with chosen
// timestamps without a real request.
TEST_P(ComparisonTableTest, EachSituationTakesItsAction) {
    const ComparisonRow& row = GetParam();
    const std::string user = Started();
    Game& game = *App::Game();
    ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, CloudCopy(row.cloud)));
    SetLocalTimestamp(row.local);
    game.SetGamesPlayed(row.gamesPlayed);
    Backend().startProgressCheckDone = row.doneBefore;
    Backend().signProvider = row.provider;
    RecordEvents();

    // A failed read and a missing node both arrive as null, so only the second argument tells them
    // apart: a failed read ends in an error popup or just the events, a missing node sends the
    // local copy up.
    const Json snapshot = row.readOk && row.nodeExists ? Node(user + "/progress") : Json();
    if (!row.nodeExists) ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, nullptr));
    Backend().OnProgressCheck(snapshot, row.readOk);
    // Taken before the queue drains, because the table describes what the call itself leaves in
    // the field, not what queued work does to it later.
    const Provider providerAfter = Backend().signProvider;
    DrainQueue();

    EXPECT_EQ(providerAfter, row.providerReset ? Provider::Firebase : row.provider);
    EXPECT_EQ(Backend().startProgressCheckDone, row.doneAfter);
    const std::vector<std::string> raised{"OnInitialized", "OnSocialConnect"};
    EXPECT_EQ(events, row.raisesEvents ? raised : std::vector<std::string>{});
    switch (row.action) {
        case Action::ErrorPopup:
            ASSERT_NE(Front<PopupInfo>(), nullptr);
            EXPECT_EQ(Front<PopupInfo>()->body->text, "Unable to sync server data.");
            break;
        case Action::Ask:
            EXPECT_NE(Front<PopupCloud>(), nullptr);
            EXPECT_FALSE(Backend().ProgressSettled()) << "nothing goes up while the player decides";
            break;
        case Action::KeepLocal:
            EXPECT_TRUE(Node(user + "/marker").is_null()) << "the cloud node was replaced";
            EXPECT_EQ(Node(user + "/progress/timestamp"), game.Timestamp());
            EXPECT_TRUE(Backend().ProgressSettled());
            break;
        case Action::GetCloud:
            EXPECT_EQ(game.Gems(), 777);
            EXPECT_TRUE(Backend().ProgressSettled());
            break;
        case Action::Events:
            EXPECT_EQ(Node(user + "/marker"), "cloud") << "nothing written";
            // A failed read at start-up raises the events so that play goes on, yet stays
            // unsettled and keeps uploads held. Equal timestamps settle the comparison.
            EXPECT_EQ(Backend().ProgressSettled(), row.readOk);
            break;
    }
    EXPECT_EQ(Front<PopupCloud>() != nullptr, row.action == Action::Ask);
}

constexpr std::int64_t T = 1'700'000'000;

// Rows with the same timestamps show what else counts. With local T + 5 and cloud T, Facebook as
// provider asks even after 3 games, while Firebase keeps the local copy after 2 games and asks
// after 1. A row that asks raises no events, and at start-up it leaves the check not yet marked as
// done.
INSTANTIATE_TEST_SUITE_P(
    Rows, ComparisonTableTest,
    testing::Values(
        // name, readOk, node, local, cloud, played, provider, done before -> action, reset, done, events
        ComparisonRow{"FailedAfterSignIn", false, true, T, T, 3, Provider::Facebook, true, Action::ErrorPopup,
                      false, true, false},
        ComparisonRow{"FailedAtStartUp", false, true, T, T, 3, Provider::Firebase, false, Action::Events,
                      true, true, true},
        ComparisonRow{"NoNodeAtStartUp", true, false, T, 0, 3, Provider::Firebase, false, Action::KeepLocal,
                      true, true, true},
        ComparisonRow{"NoNodeAfterSignIn", true, false, T, 0, 3, Provider::Facebook, true, Action::KeepLocal,
                      true, true, true},
        ComparisonRow{"LocalZeroAtStartUp", true, true, 0, T, 3, Provider::Firebase, false, Action::GetCloud,
                      false, true, true},
        ComparisonRow{"LocalZeroAfterSignIn", true, true, 0, T, 3, Provider::Facebook, true, Action::GetCloud,
                      false, true, true},
        ComparisonRow{"EqualAtStartUp", true, true, T, T, 3, Provider::Firebase, false, Action::Events, true,
                      true, true},
        ComparisonRow{"EqualAfterSignIn", true, true, T, T, 3, Provider::Facebook, true, Action::Events, true,
                      true, true},
        ComparisonRow{"ProviderDiffers", true, true, T + 5, T, 3, Provider::Facebook, true, Action::Ask, true,
                      true, false},
        ComparisonRow{"CloudNewer", true, true, T, T + 5, 3, Provider::Firebase, false, Action::Ask, true,
                      false, false},
        ComparisonRow{"LocalNewerManyLaunches", true, true, T + 5, T, 2, Provider::Firebase, false,
                      Action::KeepLocal, true, true, true},
        ComparisonRow{"LocalNewerOneLaunch", true, true, T + 5, T, 1, Provider::Firebase, false, Action::Ask,
                      true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudProgressTest, ANewPlayersFirstLaunchUploadsTheWholeSaveWithItsStoryVariables) {
    // A first run without a usable backend leaves story variables behind.
    Kit().SetFault(kits::BackendOperation::DependencyCheck, kits::Fault::Fail);
    // With the kit unusable nothing goes up, so the variables and the save exist only on the
    // device when the second launch makes its account and finds no cloud node.
    StartOnlineServices();
    NarrativeVars& vars = *App::GetNarrativeVars();
    vars.SetEpisodeVar(1, 2, "$s01002_met", true);
    ASSERT_TRUE(vars.Save());
    App::Game()->Save(true, true);

    Relaunch();
    StartOnlineServices();
    DrainQueue();
    const std::string user = FirebaseManager::PlayerId();
    const Json node = Node(user);
    Game& game = *App::Game();
    EXPECT_EQ(node["progress"]["timestamp"], game.Timestamp());
    EXPECT_EQ(savevalues::Split(node["progress"]["summary"].get<std::string>(), ';').size(), 5u);
    EXPECT_TRUE(node.contains("status"));
    // SetEpisodeVar(1, 2, ...) ends up under 01/002 with zeros in front, and the leading $ of the
    // name has become *.
    EXPECT_EQ(node["vars"]["01"]["002"]["*s01002_met"], true);
    EXPECT_TRUE(Backend().ProgressSettled());
}

TEST_F(CloudProgressTest, AReinstallTakesTheCloudCopyWithItsStoryVariablesAndDropsTheAutosaves) {
    const std::string user = Started();
    Json cloud = CloudCopy(T);
    cloud["vars"] = {{"01", {{"004", {{"*s01004_kiss", 2}}}}}};
    ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, cloud));
    // The autosave belongs to the progress that the restore replaces. Started() has initialised
    // the library, whose books decide which autosaves are dropped.
    const auto autosave = LocalFiles::AutosaveFileName("marivane_1", false);
    ASSERT_TRUE(autosave);
    ASSERT_TRUE(App::SaveText(*autosave, LocalFiles::DataFolder, "{}"));
    SetLocalTimestamp(0);
    Backend().signProvider = Provider::Facebook;
    RecordEvents();
    Backend().CheckProgress();
    DrainQueue();

    EXPECT_EQ(Front<PopupCloud>(), nullptr) << "no question";
    EXPECT_EQ(App::Game()->Gems(), 777);
    EXPECT_EQ(App::GetNarrativeVars()->GetFullCloudDictionary()["01"]["004"]["*s01004_kiss"], 2);
    EXPECT_FALSE(App::LoadText(*autosave, LocalFiles::DataFolder));
    EXPECT_EQ(events, (std::vector<std::string>{"OnInitialized", "OnSocialConnect"}));
}

TEST_F(CloudProgressTest, ACloudCopyWithoutAUsableVersionIsNeverRestored) {
    const std::string user = Started();
    // The empty string makes CloudCopy leave the key out, so the two passes cover a version of 0
    // and a missing one. Both keep the 33 local gems and still raise the events, so a refused
    // restore does not leave the start hanging.
    for (const std::string version : {"0", ""}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, CloudCopy(T, version)));
        App::Game()->SetGems(33);
        RecordEvents();
        Backend().GetCloud();
        DrainQueue();
        EXPECT_EQ(App::Game()->Gems(), 33);
        EXPECT_EQ(events, (std::vector<std::string>{"OnInitialized", "OnSocialConnect"}));
        // RecordEvents subscribes anew in each pass; without clearing, the second pass would note
        // each event twice and also keep the first pass's entries.
        events.clear();
        FirebaseManager::OnInitialized.Clear();
        CoreNetwork::OnSocialConnect.Clear();
    }
}

TEST_F(CloudProgressTest, NothingGoesUpWhileThePopupWaitsAndNothingStaleAfterARestore) {
    const std::string user = Started();
    Game& game = *App::Game();
    ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, CloudCopy(T + 100)));
    SetLocalTimestamp(T);
    Backend().CheckProgress();
    DrainQueue();
    ASSERT_NE(Front<PopupCloud>(), nullptr);

    // Play goes on while the player decides: none of it reaches the cloud.
    game.SetGems(5);
    game.Save(true, true);
    FirebaseManager::SaveLevelNarrativeVars(1, 2, {{"*s01002_x", 1}});
    engine.StepSeconds(1.5);
    DrainQueue();
    EXPECT_EQ(Node(user + "/status/gems"), "777");
    EXPECT_TRUE(Node(user + "/vars").is_null());
    EXPECT_EQ(Node(user + "/progress/timestamp"), std::to_string(T + 100));

    // The button only opens a question; the restore begins with the "yes" to it.
    Front<PopupCloud>()->OnPopupPanelButtonClick("getcloud", nullptr);
    ASSERT_NE(Front<PopupQuestion>(), nullptr);
    Front<PopupQuestion>()->OnPopupPanelButtonClick("yes", nullptr);
    ASSERT_TRUE(StepUntil([&] { return game.Gems() == 777; }, 5));
    engine.StepSeconds(1.5);  // the restored save's own upload
    DrainQueue();
    EXPECT_EQ(Node(user + "/status/gems"), "777") << "the pending 5 belonged to the replaced progress";
    EXPECT_TRUE(Node(user + "/vars").is_null()) << "nor the held story variables";
    // The restored save goes up again under the game's own timestamp, so the two copies agree
    // afterwards and the next comparison has nothing to ask.
    EXPECT_EQ(Node(user + "/progress/timestamp"), game.Timestamp());
    EXPECT_TRUE(game.dictToUpload.empty());
}

TEST_F(CloudProgressTest, KeepingTheLocalCopyWritesItWithItsStoryVariablesInOneSet) {
    const std::string user = Started();
    App::GetNarrativeVars()->SetEpisodeVar(1, 3, "$s01003_a", 4);
    ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, CloudCopy(T)));
    Kit().SetLatencyFrames(5);
    // The set replaces the whole node, marker included, so variables that were not part of it
    // would be missing afterwards. They have to travel with the save rather than in a write before
    // it.
    Backend().KeepLocal();
    DrainQueue();
    const Json node = Node(user);
    EXPECT_FALSE(node.contains("marker"));
    EXPECT_EQ(node["vars"]["01"]["003"]["*s01003_a"], 4);
    EXPECT_EQ(node["status"]["gems"], std::to_string(App::Game()->Gems()));
}

TEST_F(CloudProgressTest, TheBackKeyAndTheBackdropLeaveThePopupAndDecliningKeepsItOpen) {
    const std::string user = Started();
    ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, CloudCopy(T + 100)));
    SetLocalTimestamp(T);
    Backend().CheckProgress();
    DrainQueue();
    PopupCloud* popup = Front<PopupCloud>();
    ASSERT_NE(popup, nullptr);
    engine.PressBack();
    engine.StepSeconds(1);
    // The back key and the "close" button must both leave the same popup object in front: closing
    // it would leave the comparison without an answer and the uploads held.
    popup->OnPopupPanelButtonClick("close", nullptr);
    engine.StepSeconds(1);
    EXPECT_EQ(Front<PopupCloud>(), popup);

    // The name is matched despite its capitals and trailing space; "keeplocal" further down opens
    // the same question.
    popup->OnPopupPanelButtonClick("KeepLocal ", nullptr);
    ASSERT_NE(Front<PopupQuestion>(), nullptr);
    Front<PopupQuestion>()->OnPopupPanelButtonClick("no", nullptr);
    engine.StepSeconds(1);
    EXPECT_EQ(Front<PopupCloud>(), popup);
    EXPECT_EQ(Node(user + "/marker"), "cloud");

    popup->OnPopupPanelButtonClick("keeplocal", nullptr);
    Front<PopupQuestion>()->OnPopupPanelButtonClick("yes", nullptr);
    engine.StepSeconds(1);
    DrainQueue();
    EXPECT_EQ(Front<PopupCloud>(), nullptr);
    EXPECT_TRUE(Node(user + "/marker").is_null());
    EXPECT_TRUE(Backend().ProgressSettled());
}

TEST_F(CloudProgressTest, AfterASignInAReadThatFailsTwiceShowsTheErrorTwiceThenSucceeds) {
    const std::string user = Started();
    Backend().signProvider = Provider::Facebook;
    Kit().SetFault(kits::BackendOperation::Read, kits::Fault::Fail);
    RecordEvents();
    Backend().CheckProgress();
    DrainQueue();
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        PopupInfo* error = Front<PopupInfo>();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->body->text, "Unable to sync server data.");
        // Cleared before the second "ok", which starts the third read. The first read shows the
        // first error, its "ok" starts the second read and brings the second error, and the third
        // read succeeds.
        if (shown == 2) Kit().SetFault(kits::BackendOperation::Read, kits::Fault::None);
        error->OnPopupPanelButtonClick("ok", nullptr);
        engine.StepSeconds(1);
        DrainQueue();
    }
    EXPECT_EQ(Front<PopupInfo>(), nullptr);
    // One pair of events for three reads: a failed read after a sign-in raises none, and only the
    // end of the comparison does.
    EXPECT_EQ(events, (std::vector<std::string>{"OnInitialized", "OnSocialConnect"}));
    EXPECT_TRUE(Backend().ProgressSettled());
}

TEST_F(CloudProgressTest, AComparisonPutOffByAnEpisodeHoldsTheUploadsUntilTheHomeScreen) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([] { return App::_firebase && App::_firebase->requestQueue.has_value(); }, 5));
    StartIn("Placeholder");  // the sign-in ends outside the launch and home scenes
    ASSERT_TRUE(StepUntil([] { return !FirebaseManager::PlayerId().empty(); }, 5));
    engine.StepFrames(5);
    const std::string user = FirebaseManager::PlayerId();
    // A user is signed in, but with no comparison done the uploads are refused, since they could
    // overwrite newer progress of that account.
    EXPECT_FALSE(Backend().ProgressSettled());
    EXPECT_FALSE(FirebaseManager::SaveCloud({{"/status/gems", "1"}}));

    Backend().OnSceneLoaded("2_MyLibrary");
    DrainQueue();
    EXPECT_TRUE(Backend().ProgressSettled());
    EXPECT_EQ(Node(user + "/progress/timestamp"), App::Game()->Timestamp())
        << "a new account: the save went up";
}

TEST_F(CloudProgressTest, AnAccountSwitchInAnEpisodeHoldsTheUploadsUntilTheNewAccountIsCompared) {
    const std::string anonymous = Started();
    Kits().GetSocialLogin().LogIn({}, nullptr);
    engine.StepFrames(2);
    Backend().signProvider = Provider::Facebook;
    Backend().SignIn();
    engine.StepSeconds(0.5);
    const std::string social = FirebaseManager::PlayerId();
    ASSERT_NE(social, anonymous);
    // The old account was settled, and that does not carry over to the new one.
    EXPECT_FALSE(FirebaseManager::SaveCloud({{"/status/gems", "1"}})) << "not yet compared with this account";
    EXPECT_TRUE(Node(social).is_null());

    Backend().OnSceneLoaded("2_MyLibrary");
    DrainQueue();
    EXPECT_TRUE(Backend().ProgressSettled());
    EXPECT_FALSE(Node(social + "/status").is_null());
}

// The cloud unreachable in three ways while a comparison runs: play goes on with the local
// copy, nothing goes up, and the next home-screen load settles it.
enum class Outage { Offline, Failing, NeverAnswering };

class ComparisonOutageTest : public CloudProgressTest, public testing::WithParamInterface<Outage> {
protected:
    // The clock is asked in milliseconds while now counts seconds. Tests add to now to give later
    // saves a newer timestamp.
    ComparisonOutageTest() {
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
    }
    // Ends the outage even when an assertion has cut the test short, so that it does not last into
    // the next test.
    void TearDown() override { End(); }
    // Being offline ignores the argument and cuts the whole connection; the two faults hit only
    // the named operation.
    void Begin(kits::BackendOperation operation) {
        switch (GetParam()) {
            case Outage::Offline:
                engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
                break;
            case Outage::Failing:
                Kit().SetFault(operation, kits::Fault::Fail);
                break;
            case Outage::NeverAnswering:
                Kit().SetFault(operation, kits::Fault::NeverAnswer);
                break;
        }
    }
    // Undoes all three outages at once, whichever one was begun, so it may also be called twice.
    void End() {
        engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
        for (auto operation : {kits::BackendOperation::Read, kits::BackendOperation::Write})
            Kit().SetFault(operation, kits::Fault::None);
    }
    // A request that never answers holds the queue until its time-out; four time-outs leave room
    // for more than one of them in a row.
    void WaitOut() { DrainQueue(4 * FirebaseManager::RequestTimeoutSeconds); }
    // A change made while unsettled, and whether it reached the cloud after a while.
    bool ChangeReachesTheCloud(const std::string& user, int gems) {
        // The number has to differ from the gems already in the cloud, or the result would be true
        // without an upload. The 1.5 seconds leave the save time to send its own upload.
        App::Game()->SetGems(gems);
        App::Game()->Save(true, true);
        engine.StepSeconds(1.5);
        DrainQueue();
        return Node(user + "/status/gems") == std::to_string(gems);
    }
    void LoadHome() {
        Backend().OnSceneLoaded("2_MyLibrary");
        WaitOut();
    }

    std::int64_t now = T;
};

TEST_P(ComparisonOutageTest, AStartUpReadThatFailsLeavesPlayLocalUntilTheHomeScreenSettlesIt) {
    StartOnlineServices();
    DrainQueue();
    const std::string user = FirebaseManager::PlayerId();
    // With three games played a newer local copy is kept without asking, so the home screen can
    // settle the comparison on its own.
    App::Game()->SetGamesPlayed(3);
    App::Game()->Save(true, true);
    engine.StepSeconds(1.5);
    DrainQueue();

    Relaunch();
    // A minute later, so that the change to 99 gems is saved with a newer timestamp than the copy
    // uploaded before the relaunch.
    now += 60;
    Begin(kits::BackendOperation::Read);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    RecordEvents();
    StartIn("1_Launch");
    ASSERT_TRUE(StepUntil([this] { return !events.empty(); }, 2 * FirebaseManager::RequestTimeoutSeconds));
    EXPECT_EQ(events, (std::vector<std::string>{"OnInitialized", "OnSocialConnect"})) << "play goes on";
    EXPECT_FALSE(Backend().ProgressSettled());
    StartIn("Placeholder");
    EXPECT_FALSE(ChangeReachesTheCloud(user, 99));

    End();
    now += 60;
    LoadHome();
    EXPECT_TRUE(Backend().ProgressSettled());
    EXPECT_EQ(Node(user + "/status/gems"), "99") << "the newer local copy went up whole";
}

TEST_P(ComparisonOutageTest, ARestoreWhoseReadFailsKeepsTheLocalCopyAndTriesAgain) {
    const std::string user = Started();
    ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, CloudCopy(T + 100)));
    SetLocalTimestamp(0);
    App::Game()->SetGems(5);
    Begin(kits::BackendOperation::Read);
    Backend().GetCloud();
    WaitOut();
    EXPECT_EQ(App::Game()->Gems(), 5);
    // The failed restore leaves the comparison open, so the next home-screen load tries it again
    // instead of uploading the local copy.
    EXPECT_FALSE(Backend().ProgressSettled());
    EXPECT_FALSE(FirebaseManager::SaveCloud({{"/status/gems", "5"}}));
    EXPECT_EQ(Node(user + "/status/gems"), "777");

    End();
    SetLocalTimestamp(0);  // still the reinstall's
    LoadHome();
    EXPECT_EQ(App::Game()->Gems(), 777);
    EXPECT_TRUE(Backend().ProgressSettled());
}

TEST_P(ComparisonOutageTest, AKeepLocalWhoseWriteFailsUploadsNothingUntilAComparisonSettles) {
    const std::string user = Started();
    // 100 seconds older than the clock, so the local copy wins the later comparison, and the three
    // games keep it from asking.
    ASSERT_TRUE(Kit().GetDatabase().AdminSet(user, CloudCopy(T - 100)));
    App::Game()->SetGamesPlayed(3);
    Begin(kits::BackendOperation::Write);
    Backend().KeepLocal();
    WaitOut();
    EXPECT_FALSE(Backend().ProgressSettled());
    EXPECT_EQ(Node(user + "/marker"), "cloud");
    End();
    // The outage is over, yet the change stays on the device: only a completed comparison opens
    // the uploads again, not a working connection.
    EXPECT_FALSE(ChangeReachesTheCloud(user, 42));

    now += 60;
    LoadHome();
    EXPECT_TRUE(Backend().ProgressSettled());
    EXPECT_TRUE(Node(user + "/marker").is_null());
    EXPECT_EQ(Node(user + "/status/gems"), "42");
}

INSTANTIATE_TEST_SUITE_P(Outages, ComparisonOutageTest,
                         testing::Values(Outage::Offline, Outage::Failing, Outage::NeverAnswering),
                         [](const auto& info) {
                             return std::string(info.param == Outage::Offline   ? "Offline"
                                                : info.param == Outage::Failing ? "Failing"
                                                                                : "NeverAnswering");
                         });

}  // namespace
