// Install attribution: when the kit starts, with what, and what the game sends it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "core/launch/LaunchTest.h"
#include "engine/device/Device.h"
#include "game/core/settings/Settings.h"
#include "game/online/AdsManager.h"
#include "game/online/AppsFlyerWrapper.h"
#include "kits/Records.h"
#include "support/CapturedLog.h"

namespace {

using Json = nlohmann::ordered_json;
// Launches the game with different consent flags and backend states and reads back what the
// attribution kit recorded in its log. The kit waits for the backend to authenticate the player,
// then starts once with that user's id; events and advert revenue can reach the log only after
// that. Consent flags, settings and faults therefore have to be in place before the launch. Debug
// builds start the kit too but send it neither events nor revenue, so several tests choose their
// expectation by this constant.
constexpr bool kDebugBuild = engine::device::IsDebugBuild();

class AttributionTest : public gametest::LaunchTest {
protected:
    // Start, revenue start, event and revenue lines share one log and are told apart by their type
    // field.
    std::vector<Json> Lines(const char* type) {
        std::vector<Json> lines;
        for (auto& line : kits::ReadJsonLines(Kits().GetAttribution().LogFile()))
            if (line["type"] == type) lines.push_back(line);
        return lines;
    }
    // Reads the backend's analytics log, which is separate from the attribution log, so one launch
    // can be checked from both sides.
    std::vector<Json> AnalyticsEvents(const char* name) {
        std::vector<Json> events;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event" && line["name"] == name) events.push_back(line);
        return events;
    }
};

TEST_F(AttributionTest, AReturningPlayersLaunchStartsTheKitOnceWithTheBackendUser) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    // The session event marks the end of the launch sequence. Reading the player id earlier could
    // find it still empty.
    ASSERT_TRUE(StepUntil([&] { return !AnalyticsEvents("session_start").empty(); }));
    const std::string user = FirebaseManager::PlayerId();
    ASSERT_FALSE(user.empty());

    const Json session = AnalyticsEvents("session_start").at(0)["params"];
    EXPECT_EQ(session["fb_pid"], user);
    EXPECT_TRUE(session["balance_tickets"].is_number_integer());
    EXPECT_TRUE(session["balance_gems"].is_number_integer());
    EXPECT_EQ(session["season"], "marivane_1");
    EXPECT_EQ(session["episode_number"], 1);
    // The episode name needs two digits in each part, so S01_V01_E01 would pass and S1_V1_E1 would
    // not.
    EXPECT_TRUE(
        std::regex_match(session["episode_name"].get<std::string>(), std::regex("S\\d\\d_V\\d\\d_E\\d\\d")))
        << session["episode_name"];

    const auto starts = Lines("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["customerUserId"], user);
    EXPECT_EQ(starts[0]["collectAdvertisingId"], true);
    EXPECT_EQ(starts[0]["debug"], kDebugBuild);
    EXPECT_EQ(starts[0]["conversionData"], true);
    // The advert revenue module has a start of its own, logged apart from the kit's, and it too
    // may happen only once.
    const auto revenueStarts = Lines("adRevenueStart");
    ASSERT_EQ(revenueStarts.size(), 1u);
    EXPECT_EQ(revenueStarts[0]["debug"], kDebugBuild);

    const auto events = Lines("event");
    if (kDebugBuild) {
        EXPECT_TRUE(events.empty()) << "debug builds send no attribution event";
    } else {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["name"], "app_opened");
    }
}

// The two choices are independent: the first affects only the collection of the advertising id,
// the second only the customer id.
struct Consent {
    bool anonymous;     // "TC_OPTION_DATA"
    bool noCustomerId;  // "TC_OPTION_DATA_POPUP"
};
class AttributionConsentTest : public AttributionTest, public testing::WithParamInterface<Consent> {};

TEST_P(AttributionConsentTest, TheConsentFlagsDecideTheIdsTheKitGets) {
    // A flag is written only when set, so the false cases run with the key absent, as for a player
    // who never touched the option.
    if (GetParam().anonymous) engine::prefs::Shared().SetInt("TC_OPTION_DATA", 1);
    if (GetParam().noCustomerId) engine::prefs::Shared().SetInt("TC_OPTION_DATA_POPUP", 1);
    StartOnlineServices();
    const auto starts = Lines("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["collectAdvertisingId"], !GetParam().anonymous);
    // Refusing the customer id sends an empty text, and the kit still starts.
    EXPECT_EQ(starts[0]["customerUserId"], GetParam().noCustomerId ? "" : FirebaseManager::PlayerId());
}

// All four combinations. With {true, false}, for example, collectAdvertisingId is false while
// customerUserId is still the player's id.
INSTANTIATE_TEST_SUITE_P(Flags, AttributionConsentTest,
                         testing::Values(Consent{false, false}, Consent{true, false}, Consent{false, true},
                                         Consent{true, true}));

TEST_F(AttributionTest, ALaterAuthenticationDoesNotStartItAgain) {
    StartOnlineServices();
    // The first authentication came with the services and started the kit; this second one must
    // leave both counts at 1.
    FirebaseManager::OnAuthenticate.Raise();  // as a provider sign-in does
    engine.StepFrames(3);
    EXPECT_EQ(Lines("start").size(), 1u);
    EXPECT_EQ(Lines("adRevenueStart").size(), 1u);
}

TEST_F(AttributionTest, ABackendThatNeverAuthenticatesNeverStartsIt) {
    // With the dependency check failing, the backend never gets to authenticate, and the kit's
    // start depends on that.
    Kits().GetBackend().SetFault(kits::BackendOperation::DependencyCheck, kits::Fault::Fail);
    StartOnlineServices();
    AppsFlyerWrapper::Send_AppOpened();
    engine.StepSeconds(2);
    EXPECT_FALSE(Kits().GetAttribution().IsStarted());
    EXPECT_TRUE(kits::ReadJsonLines(Kits().GetAttribution().LogFile()).empty())
        << "an event sent meanwhile stays with the kit";
}

TEST_F(AttributionTest, InterstitialRevenueReachesTheAdRevenueModuleOutsideDebugBuilds) {
    // Raised before the services run, so it leaves no line. The count below is 1 and not 2 in
    // builds that send revenue.
    AdsManager::OnInterstitialAdRevenuePaid.Raise("network", "mediation", 0.02, "USD", "home");  // not yet
    StartOnlineServices();
    AdsManager::OnInterstitialAdRevenuePaid.Raise("network", "mediation", 0.02, "USD", "home");
    const auto revenues = Lines("adRevenue");
    if (kDebugBuild) {
        EXPECT_TRUE(revenues.empty());
        return;
    }
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0]["monetizationNetwork"], "network");
    EXPECT_EQ(revenues[0]["mediationNetwork"], "mediation");
    EXPECT_EQ(revenues[0]["revenue"], 0.02);
    EXPECT_EQ(revenues[0]["currency"], "USD");
    // The placement has no field of its own in the record and travels as ad_unit among the
    // additional values.
    EXPECT_EQ(revenues[0]["additionalValues"], Json::parse(R"({"ad_unit":"home"})"));
}

// One row per Send_: the event and its values (all text) as the kit receives them.
TEST_F(AttributionTest, EverySenderGivesItsEventOutsideDebugBuilds) {
    StartOnlineServices();
    // Numbers reach the kit as text: a price of 30 becomes "30" and the episode 7 becomes "7". The
    // comparison is strict about type, so a number sent as a number would fail.
    const struct {
        const char* event;
        std::function<void()> send;
        const char* values;
    } rows[] = {
        {"app_opened", [] { AppsFlyerWrapper::Send_AppOpened(); }, "{}"},
        {"spend_gems_closet",
         [] { AppsFlyerWrapper::Send_CharacterCustomizationGemsSpent("closet", "hat.2", 30); },
         R"({"af_content_id":"hat.2","af_content_type":"closet","af_price":"30"})"},
        {"spend_gems_choice", [] { AppsFlyerWrapper::Send_ChoiceGemsSpent("S01E02_kiss", 15); },
         R"({"af_content_id":"S01E02_kiss","af_content_type":"choice","af_price":"15"})"},
        {"spend_tickets", [] { AppsFlyerWrapper::Send_TicketSpent("unlock_episode", 7, 1); },
         R"({"af_content_id":"7","af_content_type":"unlock_episode","af_price":"1"})"},
        {"choice_selected", [] { AppsFlyerWrapper::Send_ChoiceSelected("S01E02_pool"); },
         R"({"af_content_id":"S01E02_pool"})"},
        {"quest_completed", [] { AppsFlyerWrapper::Send_QuestCompleted("chapters"); },
         R"({"af_content_id":"chapters"})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        const auto before = Lines("event").size();
        row.send();
        const auto events = Lines("event");
        // In a debug build the same rows check the opposite, that the sender adds no line.
        if (kDebugBuild) {
            EXPECT_EQ(events.size(), before);
            continue;
        }
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back()["name"], row.event);
        EXPECT_EQ(events.back()["values"], Json::parse(row.values));
    }
}

TEST_F(AttributionTest, TheDeveloperKeyIsNeverLoggedNorWritten) {
    const std::string key = "attr-KEY-5b1e9c0d77";
    // Copies the current settings so that only the key differs, and does it before the services
    // start, because the kit receives the key at its start.
    Settings settings = Settings::Current();
    settings.attributionDevKey = key;
    Settings::Replace(settings);
    // Capturing begins before the launch so that messages written while the kit starts are
    // searched as well.
    gametest::CapturedLog log;
    StartOnlineServices();
    ASSERT_TRUE(Kits().GetAttribution().IsStarted());
    const auto* starter = App::_main->Owner().GetComponentInChildren<AttributionStarter>(true);
    ASSERT_TRUE(starter);
    // Shows the key really was in use; without this, the searches below would also succeed if the
    // setting had been ignored.
    EXPECT_EQ(starter->devKey, key) << "the kit was started with the setting";
    AppsFlyerWrapper::Send_AppOpened();
    engine.StepFrames(5);

    EXPECT_EQ(log.All().find(key), std::string::npos);
    // Covers every regular file under the engine's folder and its subfolders, read as raw bytes,
    // so the key would be found in a binary file too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine.Folder())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find(key), std::string::npos) << entry.path();
    }
}

}  // namespace
