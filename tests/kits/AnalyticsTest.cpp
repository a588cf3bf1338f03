/*
 * Checks that analytics calls append typed JSON lines to a log file, and that push tokens and
 * messages are delivered on a later poll. The analytics tests log through the fixture's kit and
 * then read the file back, so they judge what was stored. The messaging test builds its own
 * backend and dispatcher and polls by hand.
 */
#include <gtest/gtest.h>

#include "KitsFixture.h"
#include "kits/Records.h"

namespace kits::testing {
namespace {
using Json = nlohmann::ordered_json;

class Analytics : public KitsTest {
protected:
    StandInAnalytics& Events() { return kits->GetBackend().GetAnalytics(); }
    std::vector<Json> Lines() { return ReadJsonLines(Events().LogFile()); }
};

TEST_F(Analytics, EveryEventIsOneJsonLineWithTypedParametersAndTheUser) {
    std::string userId;
    // Lines carry the id of the signed-in user, so the sign-in has to be answered before the first
    // event is logged.
    kits->GetBackend().GetAuth().SignInAnonymously([&](const AuthResult& r) { userId = r.userId; });
    PollFrames(1);

    Events().SetUserProperty("environment", "dev");
    Events().LogEvent("selectChoice", {{"title", std::string("Date night")},
                                       {"group", std::int64_t{3}},
                                       {"value", 0.25},
                                       {"variant", std::string("base")}});
    Events().LogEvent("episode_start", {});

    // No frame is polled after the events, so they must be in the file by the time LogEvent
    // returns.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Objects of ordered_json compare in key order, so the fields must also be written in this
    // order.
    EXPECT_EQ(lines[0], Json::parse(R"({"type":"userProperty","time":1700000000,"userId":")" + userId +
                                    R"(","name":"environment","value":"dev"})"));
    EXPECT_EQ(lines[1]["name"], "selectChoice");
    EXPECT_EQ(lines[1]["userId"], userId);
    EXPECT_EQ(lines[1]["params"],
              Json::parse(R"({"title":"Date night","group":3,"value":0.25,"variant":"base"})"));
    EXPECT_TRUE(lines[1]["params"]["group"].is_number_integer());
    EXPECT_TRUE(lines[1]["params"]["value"].is_number_float());
    EXPECT_EQ(lines[2]["params"], Json::object());
}

TEST_F(Analytics, BadNamesAreDroppedAndCollectionCanBeSwitchedOff) {
    Events().LogEvent("", {});
    Events().LogEvent("9lives", {});
    Events().LogEvent("has space", {});
    // The three names above (empty, starting with a digit, containing a space) lose the whole
    // event. Here the event name is good, so just the bad-name parameter is dropped.
    Events().LogEvent("kept", {{"ok", std::string("x")}, {"bad-name", std::string("y")}});
    // Switching collection is itself logged. That makes three lines in all: kept, enabled false
    // and enabled true, with no trace of while_off.
    Events().SetCollectionEnabled(false);
    Events().LogEvent("while_off", {});
    Events().SetCollectionEnabled(true);

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "kept");
    EXPECT_EQ(lines[0]["params"], Json::parse(R"({"ok":"x"})"));
    EXPECT_EQ(lines[1]["type"], "collection");
    EXPECT_EQ(lines[1]["enabled"], false);
    EXPECT_EQ(lines[2]["enabled"], true);
}

TEST_F(Analytics, TextThatIsNotUtf8StillGivesAReadableLine) {
    // The bytes ff and fe cannot occur in UTF-8, and the JSON library throws on them by default
    // when it writes text. One bad error message must not cost the event its line.
    Events().LogEvent("reported_errors", {{"error", std::string("bad \xff\xfe text")}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "reported_errors");
}

TEST_F(Analytics, LinesFromTwoInstallsGoToTheSharedLog) {
    auto other = Install("other-device");
    Events().LogEvent("from_one", {});
    other->GetBackend().GetAnalytics().LogEvent("from_two", {});
    // Finding both events in the first install's log shows that the second writer appends and does
    // not start the file afresh.
    EXPECT_EQ(Lines().size(), 2u);
}

TEST(Messaging, TokenIsStablePerInstallAndMessagesArriveLater) {
    TemporaryFolder folder;
    Dispatcher dispatcher;
    StandInBackend backend(dispatcher, folder.path / "cloud", folder.path / "device", [] { return 0; });
    std::vector<std::string> tokens;
    backend.GetMessaging().SetTokenHandler([&](const std::string& t) { tokens.push_back(t); });
    EXPECT_TRUE(tokens.empty());
    dispatcher.Poll();
    // Setting a handler again asks for the token again. Both answers must match, since the token
    // belongs to the install and not to the request.
    backend.GetMessaging().SetTokenHandler([&](const std::string& t) { tokens.push_back(t); });
    dispatcher.Poll();
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_FALSE(tokens[0].empty());
    EXPECT_EQ(tokens[0], tokens[1]);

    std::string received;
    backend.GetMessaging().SetMessageHandler([&](const PushMessage& m) { received = m.title; });
    backend.GetMessaging().SendMessage({"sender", "", "Come back", "Your tickets are full", {}});
    EXPECT_EQ(received, "");
    dispatcher.Poll();
    EXPECT_EQ(received, "Come back");
}

}  // namespace
}  // namespace kits::testing
