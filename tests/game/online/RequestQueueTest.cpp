// The database queue: admission, order under load, what happens to changes that do not
// reach the cloud, and which nodes a player's requests may touch.
#include "engine/device/Network.h"
#include "engine/prefs/Preferences.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/episode/NarrativeVars.h"
#include "support/BackendFixture.h"
#include "support/CapturedLog.h"

namespace {

using Json = FirebaseManager::Json;

// One state of the backend and whether a query and a save made in that state are served.
struct Admission {
    const char* name;
    std::function<void(FirebaseManager&)> before;  // the state the request finds
    bool runs;                                     // its callback runs (at once or later)
};

class RequestAdmissionTest : public BackendTest, public testing::WithParamInterface<Admission> {};

// Makes one query and one save in the state the row describes. Either both run and the value
// reaches the cloud, or neither callback runs and the save reports false through onSaveResult.
TEST_P(RequestAdmissionTest, RequestsRunOnlyWhenTheyCanBeServed) {
    // The address has to be gone before the services start, so this row is prepared here and its
    // `before` does nothing.
    if (std::string(GetParam().name) == "NoDatabase") {
        Settings settings = Settings::Current();
        settings.databaseAddress = "";
        Settings::Replace(settings);
    }
    StartOnlineServices();
    FirebaseManager& backend = Backend();
    const std::string user = FirebaseManager::PlayerId();
    int waitingRan = 0;
    if (std::string(GetParam().name) == "NoUser") {
        // Requests already waiting behind a slow one are cleared with it.
        Kit().SetLatencyFrames(30);
        // The slow first query is still in flight when `before` signs the user out, and the second
        // one waits behind it.
        backend.QueryOp({"", [&](const Json&, bool) { ++waitingRan; }});
        backend.QueryOp({"", [&](const Json&, bool) { ++waitingRan; }});
    }
    GetParam().before(backend);
    bool ran = false, saveRan = false;
    // Stays empty if the result callback is never called, which differs from a call with false.
    std::optional<bool> written;
    backend.QueryOp({user + "/progress", [&](const Json&, bool) { ran = true; }});
    // The tree lands under the player's status node, so the 7 is looked up at status/gems below.
    FirebaseManager::Save save(Json{{"gems", "7"}}, [&] { saveRan = true; }, {"status"});
    save.onSaveResult = [&](bool w) { written = w; };
    backend.SaveOp(std::move(save));
    engine.StepSeconds(3);

    EXPECT_EQ(ran, GetParam().runs);
    EXPECT_EQ(saveRan, GetParam().runs);
    // A dropped save skips its ordinary callback but still calls onSaveResult. That is how its
    // maker learns that the changes are not in the cloud.
    EXPECT_EQ(written, GetParam().runs) << "a dropped save says so";
    if (std::string(GetParam().name) == "NoUser") {
        EXPECT_EQ(waitingRan, 1) << "the one in flight ends; the waiting one is cleared";
        EXPECT_TRUE(backend.requestQueue->empty());
    }
    EXPECT_EQ(Node(user + "/status/gems") == "7", GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RequestAdmissionTest,
    testing::Values(Admission{"NoQueue", [](FirebaseManager& b) { b.requestQueue.reset(); }, false},
                    Admission{"NoAuth", [](FirebaseManager& b) { b.auth = nullptr; }, false},
                    Admission{"NoUser", [](FirebaseManager&) { FirebaseManager::SignOutDeveloper(); }, false},
                    Admission{"NoDatabase", [](FirebaseManager&) {}, false},
                    Admission{"Busy",
                              [](FirebaseManager& b) {
                                  // A query with no callback is enough to occupy the queue; the
                                  // two requests of the test then run after it.
                                  b.QueryOp({"", nullptr});
                              },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, UnderLoadTheQueueKeepsTheOrderInWhichUploadsWereMade) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    // The latency counts for the write made next. Lowering it to one frame afterwards does not
    // shorten the write already out, which is still working after half a second.
    Kit().SetLatencyFrames(90);  // the first write takes 1.5 s
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/lastbook", "first"}}));
    Kit().SetLatencyFrames(1);
    engine.StepSeconds(0.5);
    ASSERT_TRUE(Backend().working);
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/gems", "A"}, {"/progress/timestamp", "100"}}));
    // Stops in the gap where the slow write has ended and A still waits. B is made at that moment
    // and must queue behind A although nothing is working; if it overtook A, the older "A" and
    // "100" would be left in the cloud.
    ASSERT_TRUE(StepUntil([this] { return !Backend().working; }, 3));  // the idle step after the write
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/gems", "B"}, {"/progress/timestamp", "200"}}));
    DrainQueue();
    EXPECT_EQ(Node(user + "/status/gems"), "B");
    EXPECT_EQ(Node(user + "/progress/timestamp"), "200");
    EXPECT_EQ(Node(user + "/status/lastbook"), "first");
}

TEST_F(BackendTest, ARequestMadeInACallbackRunsAfterEveryOneAlreadyWaiting) {
    StartOnlineServices();
    std::vector<std::string> order;
    Backend().QueryOp(
        {"", [&](const Json&, bool) {
             order.push_back("first");
             // Made while the first request is finishing, this one goes to the end of the queue,
             // so "second" still comes before it.
             Backend().QueryOp({"", [&](const Json&, bool) { order.push_back("made in callback"); }});
         }});
    Backend().QueryOp({"", [&](const Json&, bool) { order.push_back("second"); }});
    DrainQueue();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "made in callback"}));
}

// The cloud unreachable in three ways; each time nothing the player changed is lost.
enum class Outage { Offline, Failing, NeverAnswering };

// Runs every test below under each outage. Lost uploads must return to the game's pending changes
// and leave with a later upload.
class ReliabilityTest : public BackendTest, public testing::WithParamInterface<Outage> {
protected:
    // Being offline is set on the device, while the other two put a fault on writes alone, so
    // queries are still answered under them.
    void BeginOutage() {
        switch (GetParam()) {
            case Outage::Offline:
                engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
                break;
            case Outage::Failing:
                Kit().SetFault(kits::BackendOperation::Write, kits::Fault::Fail);
                break;
            case Outage::NeverAnswering:
                Kit().SetFault(kits::BackendOperation::Write, kits::Fault::NeverAnswer);
                break;
        }
    }
    // Undoes every kind of outage whichever one was begun, so it can be called twice: by the test,
    // and again by TearDown when a failed assertion left the test early.
    void EndOutage() {
        engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
        Kit().SetFault(kits::BackendOperation::Write, kits::Fault::None);
    }
    void TearDown() override { EndOutage(); }
    // A write that is never answered ends by its timeout, and several can stand in line, hence the
    // room for four timeouts. The short step afterwards lets what follows the last request settle.
    void WaitOutTheQueue() {
        ASSERT_TRUE(StepUntil([this] { return QueueIdle(); }, 4 * FirebaseManager::RequestTimeoutSeconds));
        engine.StepSeconds(0.3);
    }
};

TEST_P(ReliabilityTest, ABurstOfSavesDuringAnOutageReachesTheCloudWithTheNewestValues) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    Game& game = *App::Game();
    BeginOutage();
    // The gems go 101, 102, 103, and the note changes in the second round alone. The end state
    // must therefore combine the newest gems with a note from an earlier upload.
    for (int i = 1; i <= 3; ++i) {
        game.SetGems(100 + i);
        if (i == 2) game.SetString("note", "second", &game.status(), "/status/note");
        game.Save(true, true);
        engine.StepSeconds(1.3);  // each save's upload is accepted and queued
    }
    WaitOutTheQueue();
    EndOutage();
    // Proves that the outage really kept the burst from the cloud; otherwise the checks below
    // would show nothing.
    EXPECT_NE(Node(user + "/status/gems"), "103");

    // A new change triggers the next upload, which has to carry the older pending paths along with
    // its own.
    game.SetInt("launches", 9, &game.status(), "/status/launches");
    game.Save(true, true);
    engine.StepSeconds(1.3);
    WaitOutTheQueue();
    EXPECT_EQ(Node(user + "/status/gems"), "103");
    EXPECT_EQ(Node(user + "/status/note"), "second");
    EXPECT_EQ(Node(user + "/status/launches"), "9");
    EXPECT_EQ(Node(user + "/progress/timestamp"), game.Timestamp());
}

TEST_P(ReliabilityTest, AHandedBackPathRecordedAgainMeanwhileKeepsItsNewerValue) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    Game& game = *App::Game();
    BeginOutage();
    // Uploading takes these two paths out of the pending changes; the failure hands them back.
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/gems", "old"}, {"/status/note", "kept"}}));
    game.dictToUpload["/status/gems"] = "newer";  // recorded while the upload was out
    WaitOutTheQueue();
    // Handing back fills in missing paths only. Overwriting would replace "newer" with the value
    // of the lost upload, and the player's last change would be gone.
    EXPECT_EQ(game.dictToUpload["/status/gems"], "newer");
    EXPECT_EQ(game.dictToUpload["/status/note"], "kept");
}

TEST_P(ReliabilityTest, AQueryBehindALostWriteStillRuns) {
    StartOnlineServices();
    BeginOutage();
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/gems", "5"}}));
    // The outage ends at once, but the query still stands behind the write made during it. When
    // that write never answers, its timeout has to free the queue first.
    EndOutage();
    bool read = false;
    Backend().QueryOp({"", [&](const Json&, bool ok) { read = ok; }});
    WaitOutTheQueue();
    EXPECT_TRUE(read);
}

TEST_P(ReliabilityTest, AFailedEpisodeUploadReachesTheCloudWithTheNextUploadEvenAfterARestart) {
    StartOnlineServices();
    // The launch goes no further: a save of its own lost in the outage would make the
    // local copy newer, which the restart's comparison asks the player about.
    StartIn("Placeholder");
    const std::string user = FirebaseManager::PlayerId();
    NarrativeVars& vars = *App::GetNarrativeVars();
    vars.SetEpisodeVar(1, 3, "$s01003_flag", true);
    ASSERT_TRUE(vars.Save());
    BeginOutage();
    // The variable is named with "$" in the local store above and with "*" in the upload.
    FirebaseManager::SaveLevelNarrativeVars(1, 3, {{"*s01003_flag", true}});
    WaitOutTheQueue();
    EndOutage();
    EXPECT_TRUE(Node(user + "/vars").is_null());

    // After this the game knows about the lost upload only through what it stored on the device.
    Relaunch();
    StartOnlineServices();
    App::Game()->Save(true, true);
    engine.StepSeconds(1.3);
    WaitOutTheQueue();
    // The season is written with two digits and the episode with three: 1 and 3 give 01/003.
    EXPECT_EQ(Node(user + "/vars/01/003/*s01003_flag"), true);

    // Settled: the next upload carries no story variables.
    Kit().GetDatabase().AdminSet(user + "/vars", nullptr);
    // The node has just been removed from the cloud, so an upload that still carried the variable
    // would make it appear again.
    App::Game()->Save(true, true);
    engine.StepSeconds(1.3);
    WaitOutTheQueue();
    EXPECT_TRUE(Node(user + "/vars").is_null());
}

INSTANTIATE_TEST_SUITE_P(Outages, ReliabilityTest,
                         testing::Values(Outage::Offline, Outage::Failing, Outage::NeverAnswering),
                         [](const auto& info) {
                             return std::string(info.param == Outage::Offline   ? "Offline"
                                                : info.param == Outage::Failing ? "Failing"
                                                                                : "NeverAnswering");
                         });

TEST_F(BackendTest, NoTokenOrSettingValueIsLogged) {
    // Created before the services start, so that the lines logged during start-up are searched
    // too.
    gametest::CapturedLog log;
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    auto& social = Kits().GetSocialLogin();
    std::string token;
    // Logs in through the kit directly to learn the token to look for.
    social.LogIn({}, [&](const std::optional<kits::SocialAccessToken>& t) {
        if (t) token = t->tokenString;
    });
    engine.StepFrames(2);
    // An empty text is found in any string at position 0, so the searches below need a real token.
    ASSERT_FALSE(token.empty());
    // Signing in with this provider puts the token in the manager's hands, and the unanswered
    // write below adds the timeout's messages to the log.
    Backend().signProvider = FirebaseManager::SignProvider::Facebook;
    Backend().SignIn();
    Kit().SetFault(kits::BackendOperation::Write, kits::Fault::NeverAnswer);
    FirebaseManager::SaveCloud({{"/status/gems", "1"}});
    engine.StepSeconds(FirebaseManager::RequestTimeoutSeconds + 2);

    const std::string all = log.All();
    EXPECT_EQ(all.find(token), std::string::npos);
    EXPECT_EQ(all.find(Settings::Current().databaseAddress), std::string::npos);
    EXPECT_EQ(all.find(Settings::Current().socialClientToken), std::string::npos);
    EXPECT_EQ(all.find(Settings::Current().savePassPhrase), std::string::npos);
}

// Two installs on one machine share the cloud; each player's requests reach only their node.
TEST_F(BackendTest, AnotherInstallsNodeCannotBeReadOrChanged) {
    // The second install shares the cloud folder but has a folder of its own, so it signs in as a
    // different user. Its Poll is called by hand because the engine does not drive it.
    kits::Kits installA(
        {engine.Folder() / "cloud", engine.Folder() / "install-a", [] { return std::int64_t{0}; }});
    installA.GetBackend().GetAuth().SignInAnonymously(nullptr);
    installA.Poll();
    const std::string a = installA.GetBackend().GetAuth().CurrentUserId();
    ASSERT_FALSE(a.empty());
    ASSERT_TRUE(Kit().GetDatabase().AdminSet(a, Json{{"status", {{"gems", "50"}}}}));

    StartOnlineServices();
    const std::string b = FirebaseManager::PlayerId();
    ASSERT_NE(a, b);
    // The optionals tell a callback that never ran from one that ran with false.
    std::optional<bool> readA;
    Backend().QueryOp({a, [&](const Json&, bool ok) { readA = ok; }});
    std::optional<bool> removedA;
    // This callback carries no result, so it runs for a refused removal as well; the unchanged
    // node checked at the end is the proof.
    Backend().DeleteOp({a, [&] { removedA = true; }});
    // Save paths are relative to the player's own node, and "../" tries to climb out of it into
    // the other player's.
    FirebaseManager::Save escape(std::map<std::string, std::string>{{"../" + a + "/status/gems", "0"}},
                                 nullptr, {});
    std::optional<bool> escaped;
    escape.onSaveResult = [&](bool w) { escaped = w; };
    Backend().SaveOp(std::move(escape));
    // An ordinary save behind the three refused requests must still go through.
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/gems", "9"}}));
    DrainQueue();

    EXPECT_EQ(readA, false);
    EXPECT_EQ(removedA, true) << "the callback runs; the removal was refused";
    EXPECT_EQ(escaped, false);
    EXPECT_EQ(Node(a), (Json{{"status", {{"gems", "50"}}}}));
    EXPECT_EQ(Node(b + "/status/gems"), "9");
}

TEST_F(BackendTest, ARequestNeverStartsUnderAnotherUserThanTheOneWhoMadeIt) {
    StartOnlineServices();
    const std::string first = FirebaseManager::PlayerId();
    Game& game = *App::Game();
    // The slow write keeps the queue busy for 60 frames, so the gems are still waiting when the
    // user changes.
    Kit().SetLatencyFrames(60);
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/lastbook", "slow"}}));
    Kit().SetLatencyFrames(1);
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/gems", "mine"}}));  // waits behind it

    // The user is changed through the kit, not through the manager, so the queue is not cleared by
    // a sign-out call and has to notice the new user itself.
    Kit().GetAuth().SignOut();
    Kit().GetAuth().SignInAnonymously(nullptr);
    engine.StepFrames(2);
    const std::string second = Kit().GetAuth().CurrentUserId();
    ASSERT_FALSE(second.empty());
    ASSERT_NE(second, first);
    DrainQueue(3);

    EXPECT_TRUE(Node(second).is_null()) << "nothing of the first user's lands under the second";
    // The waiting save is not sent under either user; its path goes back to the pending changes.
    EXPECT_EQ(game.dictToUpload["/status/gems"], "mine") << "pending again for a later upload";
}

TEST_F(BackendTest, SignedOutWhileRequestsWaitTheirPathsArePendingAgain) {
    StartOnlineServices();
    Game& game = *App::Game();
    Kit().SetLatencyFrames(30);
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/lastbook", "slow"}}));
    ASSERT_TRUE(FirebaseManager::SaveCloud({{"/status/gems", "queued"}}));
    // The first save is in flight and the second waits. Clearing the queue must return the waiting
    // one's paths to the game.
    FirebaseManager::SignOutDeveloper();
    bool ran = false;
    // Made after the sign-out, so it is dropped and its callback never runs.
    Backend().QueryOp({"", [&](const Json&, bool) { ran = true; }});
    DrainQueue(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(game.dictToUpload["/status/gems"], "queued");
}

TEST_F(BackendTest, EpisodeVariablesGoToTheirEpisodeNodeAndTheWholeTreeReplacesVars) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    FirebaseManager::SaveLevelNarrativeVars(3, 12, {{"*s03012_n", 2}});
    DrainQueue();
    EXPECT_EQ(Node(user + "/vars/03/012"), (Json{{"*s03012_n", 2}}));
    // The tree holds season 01 alone, and the comparison below is with the whole vars node: 03/012
    // written before must be gone, not merged.
    FirebaseManager::SaveFullNarrativeVars({{"01", {{"002", {{"*s01002_n", 1}}}}}});
    DrainQueue();
    EXPECT_EQ(Node(user + "/vars"), (Json{{"01", {{"002", {{"*s01002_n", 1}}}}}}));
}

}  // namespace
