/*
 * Checks the kits that keep a record of what they were asked to do: attribution, ad revenue,
 * support screens, the share sheet and local notifications. The first tests call a kit and read
 * its JSON-lines file back, often comparing whole lines so that the written form is pinned too.
 * The notification tests ask for the current schedule instead, moving the fixture's clock to make
 * one due and restarting the kits to see what outlives a run. Records can be read as soon as the
 * call returns, while deep links and conversion data wait for a polled frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "KitsFixture.h"
#include "engine/files/AtomicFile.h"
#include "kits/Records.h"

namespace kits::testing {
namespace {
using Json = nlohmann::ordered_json;

using RecordedKits = KitsTest;

TEST_F(RecordedKits, AttributionHoldsEventsUntilItStartsThenRecordsThemInOrder) {
    auto& attribution = kits->GetAttribution();
    attribution.SendEvent("app_opened", {});
    EXPECT_TRUE(ReadJsonLines(attribution.LogFile()).empty());

    attribution.Start({"dev-key", "", false, false, nullptr});
    attribution.SendEvent("spend_gems_choice", {{"af_content_type", "choice"}, {"af_price", "15"}});
    // This second Start adds no line, so the log holds three: the start, the event held before it,
    // and the event sent after it.
    attribution.Start({"dev-key", "someone", true, true, nullptr});  // once per run

    const auto lines = ReadJsonLines(attribution.LogFile());
    ASSERT_EQ(lines.size(), 3u);
    // The comparison covers key order as well, because ordered_json keeps its keys in the order
    // they were written.
    EXPECT_EQ(lines[0], Json::parse(R"({"type":"start","time":1700000000,"customerUserId":"",
                                        "collectAdvertisingId":false,"debug":false,
                                        "conversionData":false})"));
    EXPECT_EQ(lines[1]["name"], "app_opened");
    EXPECT_EQ(lines[2]["values"], Json::parse(R"({"af_content_type":"choice","af_price":"15"})"));
}

TEST_F(RecordedKits, AttributionHandsConversionDataAndDeepLinksOnLaterFrames) {
    auto& attribution = kits->GetAttribution();
    std::vector<std::string> received;
    attribution.SetDeepLinkHandler([&](const std::string& link) { received.push_back("link " + link); });
    // Opened before Start, so the link must come first in the list when both answers arrive on the
    // same frame.
    attribution.OpenDeepLink("marivane://store");
    attribution.Start({"dev-key", "", true, true, [&](const AttributionValues& data) {
                           received.push_back("conversion " + data.at("af_status"));
                       }});
    EXPECT_TRUE(received.empty()) << "nothing arrives inside the call";
    PollFrames(1);
    EXPECT_EQ(received, (std::vector<std::string>{"link marivane://store", "conversion Organic"}));
    EXPECT_EQ(ReadJsonLines(attribution.LogFile()).at(0)["conversionData"], true);

    // With no handler set, the link opened next reaches nobody and the list stays at two entries.
    attribution.SetDeepLinkHandler(nullptr);
    attribution.OpenDeepLink("marivane://home");
    PollFrames(1);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(RecordedKits, AdRevenueIsRecordedOnlyOnceItsModuleStarted) {
    auto& attribution = kits->GetAttribution();
    const AdRevenue revenue{"network", "mediation", 0.015, "USD", {{"ad_unit", "home"}}};
    // Dropped for good, unlike an event sent before Start, which is held: the log ends with two
    // lines, the module's start and the second revenue.
    attribution.LogAdRevenue(revenue);
    attribution.StartAdRevenue(true);
    attribution.LogAdRevenue(revenue);
    const auto lines = ReadJsonLines(attribution.LogFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Json::parse(R"({"type":"adRevenueStart","time":1700000000,"debug":true})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"type":"adRevenue","time":1700000000,"monetizationNetwork":"network",
                                        "mediationNetwork":"mediation","revenue":0.015,"currency":"USD",
                                        "additionalValues":{"ad_unit":"home"}})"));
}

TEST_F(RecordedKits, SupportScreensOpenOnlyOnceInstalled) {
    auto& desk = kits->GetSupportDesk();
    // Asked for before Install, this screen leaves no record. Install writes no line of its own
    // either, so only the two later calls are counted.
    desk.ShowFAQs(Json::object());
    desk.Install({"api-key", "example.support", "platform", Json::object()});
    desk.ShowFAQs(Json::object());
    desk.ShowConversation(Json{{"requireEmail", "no"}});
    const auto lines = ReadJsonLines(desk.RecordFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Json::parse(R"({"screen":"faqs","options":{}})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"screen":"conversation","options":{"requireEmail":"no"}})"));
}

TEST_F(RecordedKits, ShareSheetRecordsEachText) {
    kits->GetShareSheet().ShareText("Play with me: https://example.invalid/app");
    const auto lines = ReadJsonLines(kits->GetShareSheet().RecordFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["text"], "Play with me: https://example.invalid/app");
}

class Notifications : public KitsTest {
protected:
    StandInLocalNotifications& Local() { return kits->GetNotifications(); }
    // Returns void because ASSERT_TRUE can only be used in a function that does. A failure ends
    // this helper but not the test that called it.
    void RegisterChannel() {
        ASSERT_TRUE(Local().RegisterChannel({"game", "Game", "Game notifications", 4}));
    }
    // Gives the new notification's id, or nothing when the device refuses it, as it does for a
    // channel that is not registered. The delay is in seconds and counts from the fixture's clock.
    std::optional<int> Send(std::int64_t delay, const std::string& title) {
        return Local().Schedule("game", {title, "body", "small", "large", delay});
    }
};

TEST_F(Notifications, ScheduledOnARegisteredChannelWithAFireTimeFromNow) {
    EXPECT_FALSE(Send(60, "no channel yet"));
    RegisterChannel();
    const auto id = Send(600, "Tickets full");
    ASSERT_TRUE(id);
    const auto scheduled = Local().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, *id);
    EXPECT_EQ(scheduled[0].channelId, "game");
    EXPECT_EQ(scheduled[0].notification.title, "Tickets full");
    EXPECT_EQ(scheduled[0].fireTime, now + 600);

    // The clock now equals the fire time, 1'700'000'600, and that is enough for the notification
    // to leave the schedule; it need not be passed.
    now += 600;
    EXPECT_TRUE(Local().Scheduled().empty()) << "its time came: shown";
}

TEST_F(Notifications, IdsStayUniqueAcrossRunsSoALaterRunCanCancelThem) {
    RegisterChannel();
    const auto first = Send(100, "a");
    const auto second = Send(200, "b");
    // The channel is not registered again after this, yet the next Send succeeds, so registered
    // channels outlive the run as the schedule does.
    Restart();
    const auto third = Send(300, "c");
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(*third, *first);
    EXPECT_NE(*third, *second);
    EXPECT_EQ(Local().Scheduled().size(), 3u);

    // This id was given out before the restart; the new run finds the notification by it.
    Local().Cancel(*first);
    EXPECT_EQ(Local().Scheduled().size(), 2u);
    Local().CancelAll();
    // Restarts once more to show that the cancelling was stored, and not only applied in memory.
    Restart();
    EXPECT_TRUE(Local().Scheduled().empty());
}

// A file nested far too deep once crashed every launch; now it is damaged like any other.
TEST_F(Notifications, AFileNestedTooDeepIsSetAsideAndAFreshScheduleBegun) {
    const auto file = Local().File();
    // Nothing has been scheduled yet, so the folder may not exist, and an ofstream does not create
    // one.
    std::filesystem::create_directories(file.parent_path());
    const std::string nested =
        R"({"scheduled":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Restart reads it.
    std::ofstream(file) << nested;
    Restart();
    EXPECT_TRUE(Local().Scheduled().empty());
    RegisterChannel();
    EXPECT_TRUE(Send(100, "after"));
    // The damaged file keeps its bytes under its old name with a suffix added, which leaves the
    // original name free for the new schedule.
    std::filesystem::path aside = file;
    aside += ".damaged-1";
    EXPECT_EQ(engine::files::ReadWholeFile(aside), nested);
}

TEST_F(Notifications, FailingDeviceSchedulesAndCancelsNothing) {
    RegisterChannel();
    Send(100, "kept");
    Local().SetFailing(true);
    EXPECT_FALSE(Send(100, "refused"));
    EXPECT_FALSE(Local().RegisterChannel({"other", "Other", "", 3}));
    // Has no effect while the device fails, which is why "kept" is still there once the fault is
    // lifted.
    Local().CancelAll();
    Local().SetFailing(false);
    ASSERT_EQ(Local().Scheduled().size(), 1u);
    EXPECT_EQ(Local().Scheduled()[0].notification.title, "kept");
}

TEST_F(Notifications, NegativeDelayFiresAtOnce) {
    RegisterChannel();
    // The delay is accepted and an id is given, but the notification is due already and so never
    // appears in the schedule.
    EXPECT_TRUE(Send(-50, "now"));
    EXPECT_TRUE(Local().Scheduled().empty());
}

}  // namespace
}  // namespace kits::testing
