// The home screen's ticket counter through the real game: a returning player whose tickets
// ran out hours ago reaches home, and the counter credits the intervals that passed.
#include <gtest/gtest.h>

#include <string>

#include "core/launch/LaunchTest.h"
#include "engine/prefs/Preferences.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/store/PopupStore.h"
#include "kits/Records.h"
#include "support/StoreFixture.h"

namespace {

class HomeCountersTest : public gametest::LaunchTest {
protected:
    static constexpr const char* TicketsPath = "Canvas/Safe/TopBar/Counters/TopBarCounters/Tickets";

    void SetUp() override {
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
        engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    }

    // A returning player of the sample book whose save holds no ticket and a recovery
    // origin `hours` old, launched again.
    void LaunchReturningPlayer(std::int64_t hours) {
        StartIn("1_Launch");
        engine.StepFrames(3);
        Game& save = *App::Game();
        save.PlayerNameSet("marivane_1", "Robin");
        save.SetTickets(0);
        save.SetTicketsOriginTS(now - hours * 3600);
        save.Save(true);
        Relaunch();
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
        StartIn("1_Launch");
        ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary"); }));
        engine.StepSeconds(1);
    }

    // The recovery credits the analytics stand-in has in its log (the cloud folder).
    std::vector<int> RecoveryCredits() {
        std::vector<int> credits;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile())) {
            const auto& p = line["params"];
            if (line["name"] == "earn_virtual_currency" && p["source_id"] == "timeRecover")
                credits.push_back(p["value"].get<int>());
        }
        return credits;
    }

    // The save game as its file holds it.
    static Game& ReadBack() { return *engine::GameObject::Create("ReadBack")->AddComponent<Game>(); }

    std::int64_t now = 1'700'000'000;
};

TEST_F(HomeCountersTest, FiveHoursAfterRunningOutTheHomeCounterCreditsTheCap) {
    LaunchReturningPlayer(5);
    EXPECT_EQ(App::Game()->Tickets(), 2);
    EXPECT_EQ(engine.LabelText(std::string(TicketsPath) + "/Count"), "2");
    EXPECT_EQ(engine.LabelText(std::string(TicketsPath) + "/Timer"), "");
    EXPECT_EQ(App::Game()->TicketsOriginTS(), now);
    EXPECT_TRUE(StepUntil([this] { return !RecoveryCredits().empty(); }));
    EXPECT_EQ(RecoveryCredits(), std::vector<int>{2});
}

TEST_F(HomeCountersTest, ThreeHoursAfterRunningOutOneTicketIsCreditedAndTheOriginMovesOneInterval) {
    LaunchReturningPlayer(3);
    EXPECT_EQ(App::Game()->Tickets(), 1);
    EXPECT_EQ(engine.LabelText(std::string(TicketsPath) + "/Count"), "1");
    EXPECT_EQ(engine.LabelText(std::string(TicketsPath) + "/Timer"), "2 H.");
    App::Game()->Save(true);
    EXPECT_EQ(ReadBack().TicketsOriginTS(), now - 3 * 3600 + 7200);
    EXPECT_TRUE(StepUntil([this] { return !RecoveryCredits().empty(); }));
    EXPECT_EQ(RecoveryCredits(), std::vector<int>{1});
}

TEST_F(HomeCountersTest, TappingACounterOnTheHomeScreenOpensTheStore) {
    LaunchReturningPlayer(0);
    ASSERT_TRUE(engine.Tap(TicketsPath));
    EXPECT_TRUE(gametest::StoreShowing());
    gametest::CloseStore(engine);
    ASSERT_TRUE(engine.Tap("Canvas/Safe/TopBar/Counters/TopBarCounters/Gems"));
    EXPECT_TRUE(gametest::StoreShowing());
}

}  // namespace
