// The server inbox fetch: when the home screen fetches, what reaches the inbox on the
// device, and that a message is paid once whatever the server does.
#include "engine/device/Network.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/ports/ServerInboxStore.h"
#include "game/rewards/Inbox.h"
#include "support/BackendFixture.h"

namespace {

using Json = FirebaseManager::Json;

// One message as the server stores it. Its uid is left blank, because the device takes the uid
// from the key of the node that holds the message.
Json Message(std::int64_t created, int gems) {
    return {{"category", "gift"},
            {"creationTS", created},
            {"text", {{"en", "A gift"}}},
            {"rewards", {{{"key", "gems"}, {"quantity", gems}}}},
            {"status", 0},
            {"uid", ""}};
}

class ServerInboxTest : public BackendTest {
protected:
    ServerInboxTest() {
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
    }
    // Drains the queue so that requests made by the start are finished before a test puts messages
    // on the server.
    std::string Started() {
        StartOnlineServices();
        DrainQueue();
        return FirebaseManager::PlayerId();
    }
    void Send(const std::string& user, const std::string& uid, int gems = 50) {
        ASSERT_TRUE(Kit().GetDatabase().AdminSet("inbox/" + user + "/" + uid, Message(now, gems)));
    }
    // Calls the scene handler directly, which repeats a home load without loading the scene.
    void LoadHome() {
        Backend().OnSceneLoaded("2_MyLibrary");
        DrainQueue();
    }
    std::vector<std::string> HeldUids() {
        std::vector<std::string> uids;
        for (const auto& item : App::GetInbox()->GetData()) uids.push_back(item.uid);
        return uids;
    }

    std::int64_t now = 1'700'000'000;
};

TEST_F(ServerInboxTest, TheFirstHomeLoadFetchesThenOnlyOnceTheIntervalHasPassed) {
    const std::string user = Started();
    Send(user, "a");
    StartIn("2_MyLibrary");  // the engine's scene-loaded event
    DrainQueue();
    EXPECT_EQ(HeldUids(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Node("inbox/" + user).is_null()) << "stored on the device, then removed";

    Send(user, "b");
    // 59 minutes are too short, and the 60 seconds added below reach the hour exactly, which is
    // enough for a fetch.
    now += 59 * 60;
    LoadHome();
    EXPECT_EQ(HeldUids().size(), 1u) << "59 minutes: no fetch";
    now += 60;
    LoadHome();
    EXPECT_EQ(HeldUids(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Backend().lastInboxFetch, now);
}

TEST_F(ServerInboxTest, AnInboxThatCannotBeReadOrStoredStaysOnTheServer) {
    const std::string user = Started();
    // The creation time is a text where a number belongs, so the message cannot be read. It must
    // stay on the server, since removing it would lose it for good.
    ASSERT_TRUE(Kit().GetDatabase().AdminSet("inbox/" + user + "/bad", Json{{"creationTS", "soon"}}));
    LoadHome();
    EXPECT_TRUE(HeldUids().empty());
    EXPECT_FALSE(Node("inbox/" + user + "/bad").is_null());
}

TEST_F(ServerInboxTest, AMessageWrittenBetweenTheReadAndTheRemovalSurvives) {
    const std::string user = Started();
    Send(user, "a");
    // The delay opens a gap between the answer to the read and the removal taking effect.
    Kit().SetLatencyFrames(20);
    Backend().OnSceneLoaded("2_MyLibrary");
    ASSERT_TRUE(StepUntil([&] { return HeldUids().size() == 1; }, 3));  // read and merged
    // Written after the read, so the device does not hold it. The removal must name the messages
    // it merged; removing the whole inbox node would destroy this one.
    Send(user, "late");
    DrainQueue(3);
    EXPECT_TRUE(Node("inbox/" + user + "/a").is_null());
    EXPECT_FALSE(Node("inbox/" + user + "/late").is_null());
}

// The removal lost in three ways: the claimed message is never paid a second time.
enum class Outage { Offline, Failing, NeverAnswering };

// The device inbox, with the network going away the moment it is stored.
class NetworkLostAfterStoring : public ServerInboxStore {
public:
    // Keeps a reference, so the real store has to outlive this wrapper.
    explicit NetworkLostAfterStoring(ServerInboxStore& real) : real(real) {}
    bool AddItems(const std::string& json) override { return real.AddItems(json); }
    bool Save() override {
        // The order is the point: the message is stored first and the network goes afterwards, so
        // the device has it but the server cannot be told to remove it.
        const bool saved = real.Save();
        engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
        return saved;
    }

private:
    ServerInboxStore& real;
};

class InboxRemovalOutageTest : public ServerInboxTest, public testing::WithParamInterface<Outage> {
protected:
    // The port may still point at `losing`, which ends with this fixture, so the real store is put
    // back even if the test stopped before End.
    ~InboxRemovalOutageTest() override { Port<ServerInboxStore>::Install(real); }
    // The fetch has to succeed and only the removal may fail. Going offline at once would stop the
    // read as well, so that case waits for the store, and the other two put their fault on writes
    // alone.
    void Begin() {
        switch (GetParam()) {
            case Outage::Offline:
                Port<ServerInboxStore>::Install(losing);
                break;
            case Outage::Failing:
                Kit().SetFault(kits::BackendOperation::Write, kits::Fault::Fail);
                break;
            case Outage::NeverAnswering:
                Kit().SetFault(kits::BackendOperation::Write, kits::Fault::NeverAnswer);
                break;
        }
    }
    void End() {
        Port<ServerInboxStore>::Install(real);
        engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
        Kit().SetFault(kits::BackendOperation::Write, kits::Fault::None);
    }

    // Declared before `losing`, which is built from it.
    ServerInboxStore& real = Port<ServerInboxStore>::Get();
    NetworkLostAfterStoring losing{real};
};

TEST_P(InboxRemovalOutageTest, AMessageWhoseRemovalFailedPaysOnceEvenAfterARestart) {
    const std::string user = Started();
    Send(user, "gift", 50);
    Begin();
    Backend().OnSceneLoaded("2_MyLibrary");
    // Waits for the message to be merged and for the removal to be given up; an unanswered one
    // takes a full timeout.
    ASSERT_TRUE(StepUntil([&] { return !HeldUids().empty() && QueueIdle(); },
                          4 * FirebaseManager::RequestTimeoutSeconds));
    End();
    ASSERT_FALSE(Node("inbox/" + user + "/gift").is_null()) << "the removal did not happen";
    Game& game = *App::Game();
    const int before = game.Gems();
    // Claimed while the server still holds the message, which is the state in which a second
    // payment could happen.
    App::GetInbox()->DoClaim("gift");
    EXPECT_EQ(game.Gems(), before + 50);

    // After the restart the next fetch reads the same message again. The device must still know
    // that it was claimed, leave it out of the inbox and repeat the removal, which now succeeds.
    Relaunch();
    StartOnlineServices();
    DrainQueue();
    Backend().OnSceneLoaded("2_MyLibrary");
    DrainQueue();
    EXPECT_TRUE(HeldUids().empty()) << "the claimed message is not merged again";
    EXPECT_TRUE(Node("inbox/" + user + "/gift").is_null()) << "removed at the next fetch";
}

INSTANTIATE_TEST_SUITE_P(Outages, InboxRemovalOutageTest,
                         testing::Values(Outage::Offline, Outage::Failing, Outage::NeverAnswering),
                         [](const auto& info) {
                             return std::string(info.param == Outage::Offline   ? "Offline"
                                                : info.param == Outage::Failing ? "Failing"
                                                                                : "NeverAnswering");
                         });

}  // namespace
