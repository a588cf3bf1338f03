#include "GameTest.h"
#include "engine/prefs/Preferences.h"
#include "game/online/Analytics.h"
#include "kits/Records.h"

class AnalyticsTest : public GameTest {
protected:
    std::vector<nlohmann::ordered_json> SentEvents() {
        std::vector<nlohmann::ordered_json> events;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event") events.push_back(line);
        return events;
    }
};

TEST_F(AnalyticsTest, EventsBeforeTheBackendRunsLeaveOldestFirstWithTheNextEvent) {
    Analytics::Send_EpisodeStart();
    Analytics::Send_Error("early");
    StartOnlineServices();
    EXPECT_TRUE(SentEvents().empty());  // not at the moment of initialisation

    Analytics::Send_EpisodeCompleted();
    const auto events = SentEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "episode_start");
    EXPECT_EQ(events[1]["name"], "reported_errors");
    EXPECT_EQ(events[1]["params"]["error"], "early");
    EXPECT_EQ(events[2]["name"], "episode_completed");
}

TEST_F(AnalyticsTest, ParametersKeepTheirKindsAndTheirRules) {
    StartOnlineServices();
    Analytics::Send_SelectChoice("Pool party", 2, "g1", 7, "", 15);
    Analytics::Send_VirtualCurrencyEarn("GEM", "IAP_ gems pack", 100);
    Analytics::Send_VirtualCurrencySpend("TICKET", "", 1);
    const auto events = SentEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["params"], nlohmann::ordered_json::parse(
                                       R"({"title":"Pool party","group":2,"optionGroup":"g1","choice":7,
                                           "variant":"base","gems":15})"));
    EXPECT_EQ(events[1]["params"]["source_id"], "IAP_gemspack");
    EXPECT_EQ(events[1]["params"]["value"], 100);
    EXPECT_EQ(events[2]["params"]["item_name"], "");
}

TEST_F(AnalyticsTest, UnusableBackendKeepsEverythingQueued) {
    Kits().GetBackend().SetFault(kits::BackendOperation::DependencyCheck, kits::Fault::Fail);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    engine.StepFrames(5);
    Analytics::Send_EpisodeStart();
    EXPECT_FALSE(Analytics::IsInitialized());
    EXPECT_TRUE(SentEvents().empty());
}
