/*
 * These tests drive ServerTime through a fake web client and a device clock moved by hand.
 * Typically a test scripts the answer for the service address, creates a clock and calls IsValid
 * or NowMS, which also starts a fetch; stepping frames then delivers the answer, and validity,
 * stored times and request counts are checked. The web client, the settings and ServerTime's
 * instance, OnFetch and _localTime are shared, so tests that loop install a new client and destroy
 * their clock in each case.
 */
#include "game/core/time/ServerTime.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/Engine.h"
#include "engine/testing/EngineTest.h"
#include "engine/web/FakeClient.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/time/TimeServiceStandIn.h"

namespace {

using engine::web::FakeAnswer;

constexpr const char* Service = "https://time.test";

class ServerTimeTest : public engine::testing::EngineTest {
protected:
    // The settings are in place before a clock exists, so its request goes to Service. The device
    // clock lambda reads deviceMs at each call, so changing that member moves the clock at once.
    ServerTimeTest() {
        FreshWebClient();
        Settings settings;
        settings.timeService = Service;
        Settings::Replace(settings);
        NetworkTime::SetDeviceClock([this] { return deviceMs; });
    }
    // The installed client holds a lambda that captures this fixture, so the shared client is
    // reset before the fixture's members go.
    ~ServerTimeTest() override { engine::web::ResetShared(); }

    // Starts with an empty request list. The shared slot owns the client and web only observes it,
    // so the pointer is taken before the move and replaced on each call.
    void FreshWebClient() {
        auto client = std::make_unique<engine::web::FakeClient>([this] { return engine.Clock().Now(); });
        web = client.get();
        engine::web::InstallShared(std::move(client));
    }
    ServerTime& Create() { return *engine::GameObject::Create("Clock")->AddComponent<ServerTime>(); }
    // The answer is registered without a query; the real request adds one and still matches.
    void Answer(const std::string& body) { web->Answer(std::string(Service) + "/mm", FakeAnswer::Ok(body)); }
    // The number is wrapped in quotes because ServerTime ignores a bare JSON number.
    static std::string TimeAnswer(std::int64_t ms) { return R"({"time":")" + std::to_string(ms) + R"("})"; }
    // Game time and the device clock move on together.
    void Wait(double seconds) {
        // The device clock moves first, so the frames stepped next already see the new time.
        // Wait(1199) adds 1'199'000 ms.
        deviceMs += static_cast<std::int64_t>(seconds * 1000);
        engine.StepSeconds(seconds);
    }
    // Counts on the current client only, so it returns to zero after FreshWebClient.
    std::size_t Requests() const { return web->Requested().size(); }

    engine::web::FakeClient* web = nullptr;
    std::int64_t deviceMs = 1'700'000'000'000;
};

TEST_F(ServerTimeTest, AnswersAreTakenOnlyWhenTimeIsANumberInText) {
    struct Case {
        const char* what;
        FakeAnswer answer;
        std::int64_t ms, seconds;  // after the fetch; 5000 and 5 mean unchanged
    };
    // There are three outcomes. A plausible number in text is stored, with seconds as ms / 1000,
    // so 1'700'000'000'123 gives 1'700'000'000. Text that is no number or out of range sets both
    // fields to 0. A missing or empty text, a broken body or an error status leaves both alone.
    const Case cases[] = {
        {"13 digits", FakeAnswer::Ok(R"({"time":"1700000000123"})"), 1'700'000'000'123, 1'700'000'000},
        {"a JSON number", FakeAnswer::Ok(R"({"time":1700000000123})"), 5000, 5},
        {"too short", FakeAnswer::Ok(R"({"time":"12"})"), 0, 0},
        {"negative", FakeAnswer::Ok(R"({"time":"-1700000000123"})"), 0, 0},
        {"in 2001", FakeAnswer::Ok(R"({"time":"1000000000000"})"), 0, 0},
        {"in the year 5138", FakeAnswer::Ok(R"({"time":"99999999999999"})"), 0, 0},
        {"not a number", FakeAnswer::Ok(R"({"time":"noon"})"), 0, 0},
        {"empty", FakeAnswer::Ok(R"({"time":""})"), 5000, 5},
        {"not JSON", FakeAnswer::Ok("time"), 5000, 5},
        {"a server error", FakeAnswer::Status(503, R"({"time":"1700000000123"})"), 5000, 5},
    };
    for (const Case& c : cases) {
        FreshWebClient();
        web->Answer(std::string(Service) + "/mm", c.answer);
        ServerTime& clock = Create();
        // Nonzero start values tell a field left unchanged from one reset to 0.
        clock.serverTimeMS = 5000;
        clock.serverTime = 5;
        int fetched = 0;
        // Expected to run once in each case, so a failed fetch is announced too. The lambda refers
        // to a local of this iteration; destroying the registered clock below clears it.
        ServerTime::OnFetch.Subscribe([&] { ++fetched; });
        EXPECT_FALSE(ServerTime::IsValid()) << c.what;
        EXPECT_TRUE(clock.fetching) << c.what;
        engine.StepFrames(2);
        EXPECT_FALSE(clock.fetching) << c.what;
        EXPECT_EQ(fetched, 1) << c.what;
        EXPECT_EQ(clock.serverTimeMS, c.ms) << c.what;
        EXPECT_EQ(clock.serverTime, c.seconds) << c.what;
        // Only the first clock registers, so this one has to go before the next case creates its
        // own.
        engine::Destroy(&clock.Owner());
    }
    // Calling back() on an empty list is undefined, so the test stops here if nothing was
    // requested.
    ASSERT_FALSE(web->Requested().empty());
    EXPECT_TRUE(std::regex_match(web->Requested().back(), std::regex(R"(https://time\.test/mm\?r=\d+)")))
        << web->Requested().back();
}

// Validity runs out at 1200 s: it still holds after 1199 s and has ended one second later. Asking
// again then starts the second request.
TEST_F(ServerTimeTest, AFetchedTimeStaysValidFor1200SecondsAndDoesNotAdvance) {
    Answer(TimeAnswer(deviceMs));
    ServerTime& clock = Create();
    EXPECT_EQ(ServerTime::NowMS(), deviceMs) << "the device clock until a fetch; this one starts it";
    EXPECT_FALSE(ServerTime::IsValid());
    engine.StepFrames(2);
    EXPECT_TRUE(ServerTime::IsValid());
    Wait(1199);
    EXPECT_TRUE(ServerTime::IsValid());
    // The device clock now reads 1'700'001'199'000, so this also shows that NowMS returns the
    // stored value unchanged.
    EXPECT_EQ(ServerTime::NowMS(), 1'700'000'000'000) << "the server time of the last fetch";
    EXPECT_EQ(Requests(), 1u);
    Wait(1);
    EXPECT_FALSE(ServerTime::IsValid());
    EXPECT_EQ(Requests(), 2u);
    EXPECT_TRUE(clock.fetching);
}

// After a failure the time is not valid, yet asking again sends nothing. A return from the
// background has its own shorter limit of 50 s since the attempt.
TEST_F(ServerTimeTest, AFailedFetchCountsAsFreshExceptForAReturnFromTheBackground) {
    web->Answer(std::string(Service) + "/mm", FakeAnswer::ConnectionFailure());
    Create();
    EXPECT_FALSE(ServerTime::IsValid());
    engine.StepFrames(2);
    Wait(49);
    engine::Engine::SetApplicationPaused(true);
    engine::Engine::SetApplicationPaused(false);
    EXPECT_FALSE(ServerTime::IsValid());
    EXPECT_EQ(Requests(), 1u) << "neither asking nor a return 49 s later fetches again";
    Wait(1);
    engine::Engine::SetApplicationPaused(true);
    engine::Engine::SetApplicationPaused(false);
    EXPECT_EQ(Requests(), 2u) << "a return 50 s after the attempt fetches";
}

TEST_F(ServerTimeTest, TheClockReferenceCatchesADeviceClockMovedDuringPlay) {
    struct Case {
        const char* what;
        std::int64_t serverOffsetMs;  // server minus device at the fetch
        std::int64_t clockMoveMs;     // the device clock moved, real time did not
        bool passes;
    };
    // After Wait(100) both clocks have advanced 100 s. A move of 29 s makes the device's share 129
    // s and passes; at 130 s the difference reaches 30 s and fails. The last case has no drift and
    // fails on its distance from the server alone.
    const Case cases[] = {
        {"agreeing clocks", 120'000, 0, true},
        {"moved by 29 s", 0, 29'000, true},
        {"moved by 30 s", 0, 30'000, false},
        {"moved forward a minute", 0, 60'000, false},
        {"5 minutes off the server", 300'000, 0, false},
    };
    for (const Case& c : cases) {
        FreshWebClient();
        // deviceMs carries over from the previous case, so the server time is built from its
        // current value.
        Answer(TimeAnswer(deviceMs + c.serverOffsetMs));
        ServerTime& clock = Create();
        ServerTime::IsValid();
        engine.StepFrames(2);
        Wait(100);
        deviceMs += c.clockMoveMs;
        EXPECT_EQ(ServerTime::LocalClockAgrees(), c.passes) << c.what;
#ifdef MARIVANE_DEBUG_BUILD
        EXPECT_TRUE(ServerTime::IsValidLocalTime()) << "debug builds always pass";
#endif
        engine::Destroy(&clock.Owner());
        EXPECT_EQ(ServerTime::_localTime, 0) << "destroying the clock drops its reference";
    }
}

TEST_F(ServerTimeTest, AClockSetBackFailsUntilItPassesTheLastCheckAgain) {
    Answer(TimeAnswer(deviceMs));
    Create();
    ServerTime::IsValid();
    engine.StepFrames(2);
    EXPECT_TRUE(ServerTime::LocalClockAgrees());
    deviceMs -= 10'000;
    EXPECT_FALSE(ServerTime::LocalClockAgrees());
    // The device clock ends 5 s past the last check (-10 + 15).
    Wait(15);
    EXPECT_TRUE(ServerTime::LocalClockAgrees()) << "past the last check and no drift since the reference";
}

TEST_F(ServerTimeTest, TheRegisteredClockFetchesOnceItStartsWithoutBeingAsked) {
    Answer(TimeAnswer(deviceMs));
    Create();
    Create();
    engine.StepFrames(2);
    EXPECT_EQ(Requests(), 1u) << "the registered clock only";
    EXPECT_TRUE(ServerTime::IsValid());
}

// The second clock is still alive when the first is destroyed, but does not take over the
// registration.
TEST_F(ServerTimeTest, TheFirstClockRegistersAndItsDestructionClearsTheSubscribers) {
    ServerTime& first = Create();
    Create();
    EXPECT_EQ(ServerTime::instance.Get(), &first);
    ServerTime::OnFetch.Subscribe([] {});
    engine::Destroy(&first.Owner());
    EXPECT_FALSE(ServerTime::instance);
    EXPECT_TRUE(ServerTime::OnFetch.Empty());
}

TEST_F(ServerTimeTest, TheStandInAnswersTheDefaultAddressFromTheDeviceClock) {
    Settings::Replace(Settings());
    auto inner = std::make_unique<engine::web::FakeClient>();
    engine::web::FakeClient* real = inner.get();
    real->Answer("https://content.example/boot.json", FakeAnswer::Ok("{}"));
    engine::web::InstallShared(std::make_unique<TimeServiceStandIn>(std::move(inner)));

    const auto other =
        engine::web::Shared().Get(std::string(Settings::StandInTimeService) + "/other", {1 << 20, 10});
    const auto passed = engine::web::Shared().Get("https://content.example/boot.json?p=1", {1 << 20, 10});
    ServerTime& clock = Create();
    EXPECT_FALSE(ServerTime::IsValid());
    EXPECT_FALSE(clock.serverTime) << "never inside the request";
    engine.StepFrame();
    EXPECT_TRUE(ServerTime::IsValid());
    EXPECT_EQ(clock.serverTimeMS, deviceMs);
    EXPECT_TRUE(ServerTime::LocalClockAgrees());
    EXPECT_EQ(other->Result().statusCode, 404);
    EXPECT_EQ(passed->Result().body, "{}");
    EXPECT_EQ(real->Requested(), std::vector<std::string>{"https://content.example/boot.json?p=1"});
}

}  // namespace
