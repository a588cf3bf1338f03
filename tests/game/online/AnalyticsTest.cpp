/*
 * Calls the event senders and reads the results back from the log the backend kit writes. A sender
 * hands its name and parameters to the shared processing step, which adds the common player
 * parameters and either passes the event on or keeps it until the backend runs. Parameters are
 * taken when the event is handed in, not when it leaves, so a queued event describes the player of
 * that earlier moment. Tests that need immediate sending start the online services first; those
 * about the queue start the launch scene themselves.
 */
#include <functional>

#include "GameTest.h"
#include "engine/prefs/Preferences.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Version.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/Analytics.h"
#include "kits/Records.h"

namespace {

using Json = nlohmann::ordered_json;

// Used to strip these names from an event and to check that they are present. The order here is
// not the order of sending, which one test below lists separately.
const std::vector<std::string> kCommon = {"fb_pid",       "season",         "balance_tickets",
                                          "balance_gems", "episode_number", "episode_name"};

class AnalyticsTest : public GameTest {
protected:
    // Reads the whole log again on each call, so comparing the size before and after a send tells
    // how many events it added.
    std::vector<Json> SentEvents() {
        std::vector<Json> events;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event") events.push_back(line);
        return events;
    }
    // The parameters of an event without the common six.
    static Json OwnParams(Json params) {
        // Works on a copy, so the caller's event stays whole. Erasing a name that is absent does
        // nothing.
        for (const auto& name : kCommon) params.erase(name);
        return params;
    }
};

TEST_F(AnalyticsTest, EventsBeforeTheBackendRunsLeaveOldestFirstWithTheNextEvent) {
    Analytics::Send_EpisodeStart();  // before the save game exists
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    bool started = false;
    // The handler writes to a local variable, so it is removed again below, before that variable
    // goes out of scope.
    const auto token = FirebaseManager::OnInitialized.Subscribe([&] { started = true; });
    StartIn("1_Launch");
    // The balance is 35 while the error event is handed in and 50 when the later event flushes the
    // queue, so the two numbers show which moment an event describes.
    App::Game()->SetGems(35);
    Analytics::Send_Error("early");
    // Stops on the frame in which the backend reports ready, or after 120 frames. Stepping on
    // would weaken the next check, which is about that very moment.
    for (int frame = 0; frame < 120 && !started; ++frame) engine.StepFrame();
    FirebaseManager::OnInitialized.Unsubscribe(token);
    ASSERT_TRUE(started && Analytics::IsInitialized());
    EXPECT_TRUE(SentEvents().empty());  // not at the moment of initialisation

    App::Game()->SetGems(50);
    Analytics::Send_EpisodeCompleted();
    const auto events = SentEvents();
    // Two queued events and the one that released them, in the order they were handed in.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "episode_start");
    EXPECT_EQ(events[0]["params"], Json::object()) << "no common parameters without a save game";
    EXPECT_EQ(events[1]["name"], "reported_errors");
    EXPECT_EQ(events[1]["params"]["error"], "early");
    EXPECT_EQ(events[1]["params"]["fb_pid"], "none") << "the moment it was handed in";
    EXPECT_EQ(events[1]["params"]["balance_gems"], 35);
    EXPECT_EQ(events[2]["name"], "episode_completed");
    EXPECT_EQ(events[2]["params"]["fb_pid"], FirebaseManager::PlayerId());
    EXPECT_EQ(events[2]["params"]["balance_gems"], 50);
}

TEST_F(AnalyticsTest, CommonParametersDescribeThePlayerInTheirOrder) {
    StartOnlineServices();
    Game& game = *App::Game();
    game.SetGems(42);
    Analytics::Send_EpisodeStart();
    // The first event above was sent with the window closed and the second is sent with it open,
    // so the pair shows both forms of the ticket balance.
    game.SetInfiniteTicketsTS(NetworkTime::NowTS() + 3600);  // the unlimited-ticket window is open
    Analytics::Send_EpisodeStart();

    const auto events = SentEvents();
    ASSERT_EQ(events.size(), 2u);
    const Json& params = events[0]["params"];
    std::vector<std::string> names;
    // The JSON type keeps insertion order, so this list checks the order in which the parameters
    // were added and not only their names.
    for (const auto& [name, value] : params.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"fb_pid", "balance_tickets", "balance_gems", "season",
                                               "episode_number", "episode_name"}));
    EXPECT_EQ(params["fb_pid"], FirebaseManager::PlayerId());
    EXPECT_EQ(params["balance_tickets"], game.Tickets());
    EXPECT_EQ(params["balance_gems"], 42);
    EXPECT_EQ(params["season"], game.BookLast());
    EXPECT_EQ(params["episode_number"], game.PlayingEpisodeGet(game.BookLast()));
    EXPECT_EQ(params["episode_name"], App::GetEpisodeName());
    // While the window is open, -1 takes the place of the real ticket count.
    EXPECT_EQ(events[1]["params"]["balance_tickets"], -1);
}

TEST_F(AnalyticsTest, ACommonParameterTheEventAlreadyHasSkipsTheRest) {
    StartOnlineServices();
    // The common parameters are added one after another until a name is already taken. Here fb_pid
    // and balance_tickets go in, balance_gems is found, and season, episode_number and
    // episode_name are left out.
    Analytics::ProcessEvent("custom", {{"balance_gems", std::string("own")}});
    const auto events = SentEvents();
    ASSERT_EQ(events.size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, value] : events[0]["params"].items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"balance_gems", "fb_pid", "balance_tickets"}));
    // The event's own value wins over the player's balance, and its text type is kept.
    EXPECT_EQ(events[0]["params"]["balance_gems"], "own");
}

TEST_F(AnalyticsTest, ValuesAreConvertedOnlyWhenSent) {
    StartOnlineServices();
    // Two kinds of refusal are told apart. A bool costs only its own parameter and the event still
    // goes, while a none value stops the whole event. The 64-bit row uses 2 to the power of 40,
    // which would not survive being narrowed to 32 bits, and the fractions are exact in binary, so
    // they can be compared for equality.
    const struct {
        const char* kind;
        Analytics::Value value;
        Json sent;  // null: left out
        bool eventSent;
    } cases[] = {
        {"text", std::string("abc"), "abc", true},
        {"int", 7, 7, true},
        {"float", 0.5f, 0.5, true},
        {"double", 2.25, 2.25, true},
        {"64-bit", std::int64_t{1} << 40, std::int64_t{1} << 40, true},
        {"bool", true, nullptr, true},
        {"none", Analytics::None{}, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto before = SentEvents().size();
        Analytics::ProcessEvent("typed", {{"value", c.value}});
        const auto events = SentEvents();
        // For the bool row the log grows by one, for the none row by zero.
        ASSERT_EQ(events.size(), before + (c.eventSent ? 1 : 0));
        // With nothing added, the last event in the log would be the previous row's, so the checks
        // below do not apply.
        if (!c.eventSent) continue;
        const Json& params = events.back()["params"];
        if (c.sent.is_null()) {
            EXPECT_FALSE(params.contains("value"));
        } else {
            EXPECT_EQ(params["value"], c.sent);
        }
        EXPECT_TRUE(params.contains("fb_pid")) << "the rest of the event goes";
    }
    Analytics::ProcessEvent("", {{"value", 1}});
    // The last event with that name is still the one from the bool row, since the none row and the
    // nameless event added nothing.
    EXPECT_EQ(SentEvents().back()["name"], "typed") << "an event without a name is dropped";
}

// One row per Send_: the event's name and its own parameters, as the service receives them.
TEST_F(AnalyticsTest, EverySenderGivesItsEventAndParameters) {
    StartOnlineServices();
    // Some rows pin down conversions: the tutorial step goes out as the text "20", an empty
    // variant becomes "base", and spaces are removed from sources and items, so "IAP_ gems pack"
    // arrives as "IAP_gemspack". An empty item name is sent as it is. A null params entry marks
    // the event whose expected value depends on the application version and is built in the loop.
    const struct {
        const char* event;
        std::function<void()> send;
        const char* params;
    } rows[] = {
        {"session_start", [] { Analytics::Send_SessionStart(); }, nullptr},
        {"ftue_landmark", [] { Analytics::Send_FTUE(FTUE_Steps::STEP_020_EPISODE2); },
         R"({"step_number":"20"})"},
        {"player_setup", [] { Analytics::Send_PlayerSetup("2"); }, R"({"body":"2"})"},
        {"episode_start", [] { Analytics::Send_EpisodeStart(); }, "{}"},
        {"episode_exit", [] { Analytics::Send_EpisodeExit(); }, "{}"},
        {"episode_completed", [] { Analytics::Send_EpisodeCompleted(); }, "{}"},
        {"selectChoice", [] { Analytics::Send_SelectChoice("Pool party", 2, "g1", 7, "", 15); },
         R"({"title":"Pool party","group":2,"optionGroup":"g1","choice":7,"variant":"base","gems":15})"},
        {"selectChoice", [] { Analytics::Send_SelectChoice("Pool", 1, "g2", 3, "red", 0); },
         R"({"title":"Pool","group":1,"optionGroup":"g2","choice":3,"variant":"red","gems":0})"},
        {"season_completed", [] { Analytics::Send_SeasonCompleted("leo"); }, R"({"partner_id":"leo"})"},
        {"quest_completed", [] { Analytics::Send_QuestCompleted(25); }, R"({"gem_reward":25})"},
        {"restart_episode", [] { Analytics::Send_RestartEpisode(1); }, R"({"ticket_cost":1})"},
        {"restart_volume", [] { Analytics::Send_RestartVolume(3); }, R"({"ticket_cost":3})"},
        {"restart_season", [] { Analytics::Send_RestartSeason(); }, "{}"},
        {"outfit_changed", [] { Analytics::Send_ChangeOutfit("hair.1", "hair.2"); },
         R"({"outfit_start":"hair.1","outfit_end":"hair.2"})"},
        {"social_action", [] { Analytics::Send_SocialAction(Social_Action::SEND_PHOTO); },
         R"({"social_action_id":"SEND_PHOTO"})"},
        {"social_action", [] { Analytics::Send_SocialAction(Social_Action::LOGOUT); },
         R"({"social_action_id":"LOGOUT"})"},
        {"earn_virtual_currency", [] { Analytics::Send_VirtualCurrencyEarn("GEM", "IAP_ gems pack", 100); },
         R"({"virtual_currency_name":"GEM","value":100,"source_id":"IAP_gemspack"})"},
        {"spend_virtual_currency", [] { Analytics::Send_VirtualCurrencySpend("TICKET", "", 1); },
         R"({"virtual_currency_name":"TICKET","value":1,"item_name":""})"},
        {"spend_virtual_currency", [] { Analytics::Send_VirtualCurrencySpend("GEM", "CLOSET hat", 30); },
         R"({"virtual_currency_name":"GEM","value":30,"item_name":"CLOSEThat"})"},
        {"first_spend_after_purchase", [] { Analytics::Send_FirstSpendAfterPurchase("GEM", "CLOSET"); },
         R"({"virtual_currency_name":"GEM","item_name":"CLOSET"})"},
        {"narrativeWarning", [] { Analytics::Send_NarrativeWarning("S01E02", "met_leo"); },
         R"({"keylevel":"S01E02","variable":"met_leo"})"},
        {"reported_errors", [] { Analytics::Send_Error("bad time"); }, R"({"error":"bad time"})"},
        {"ad_view", [] { Analytics::Send_AdView("INTERSTITIAL", "home", "1", 0.25, "network"); },
         R"({"ad_type":"INTERSTITIAL","ad_name":"home","ad_state":"1","value":0.25,"ad_network":"network"})"},
        {"ad_impression",
         [] { Analytics::Send_AdImpression("Mediation", "Interstitial", "network", "home", "USD", 0.25); },
         R"({"ad_platform":"Mediation","ad_format":"Interstitial","ad_source":"network","ad_unit_name":"home",
             "currency":"USD","value":0.25})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        // Rows share one log, so each is judged by the event it adds at the end.
        const auto before = SentEvents().size();
        row.send();
        const auto events = SentEvents();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back()["name"], row.event);
        const Json expected =
            row.params ? Json::parse(row.params) : Json{{"version", std::string(ApplicationVersion)}};
        // The common parameters are removed first, so an unexpected extra parameter of the sender
        // fails the comparison as surely as a missing one.
        EXPECT_EQ(OwnParams(events.back()["params"]), expected);
        for (const auto& name : kCommon) EXPECT_TRUE(events.back()["params"].contains(name)) << name;
    }
    const auto before = SentEvents().size();
    // A missing name behaves like the none value above and stops the event, unlike an empty text,
    // which would be sent.
    Analytics::Send_AdView("INTERSTITIAL", std::nullopt, "0", 0, "network");
    EXPECT_EQ(SentEvents().size(), before) << "an advert view under no placement has no name: not sent";
}

TEST_F(AnalyticsTest, TheFirstSpendAfterAPurchaseIsReportedOnce) {
    StartOnlineServices();
    // Has to be set before the spending, as the first spend looks for it and uses it up.
    PreferenceFlags::Set("TAVO2_IAP_Purchased", true);
    Analytics::Send_VirtualCurrencySpend("GEM", "CLOSET", 30);
    Analytics::Send_VirtualCurrencySpend("GEM", "CLOSET", 10);
    std::vector<std::string> names;
    for (const auto& event : SentEvents()) names.push_back(event["name"]);
    // Two spends give three events: the first is followed by the extra report, and the second
    // finds no flag and is sent alone.
    EXPECT_EQ(names, (std::vector<std::string>{"spend_virtual_currency", "first_spend_after_purchase",
                                               "spend_virtual_currency"}));
    // The extra report names the currency and the item but not the amount of 30.
    EXPECT_EQ(OwnParams(SentEvents()[1]["params"]),
              Json::parse(R"({"virtual_currency_name":"GEM","item_name":"CLOSET"})"));
    EXPECT_FALSE(engine::prefs::Shared().HasKey("TAVO2_IAP_Purchased")) << "the flag is deleted";
}

TEST_F(AnalyticsTest, UnusableBackendKeepsEverythingQueued) {
    // Set before the launch scene starts, so the backend meets the fault during its own start.
    Kits().GetBackend().SetFault(kits::BackendOperation::DependencyCheck, kits::Fault::Fail);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    engine.StepFrames(5);
    Analytics::Send_EpisodeStart();
    // The event was handed in without an error, yet it stays in the queue because the backend
    // never became ready.
    EXPECT_FALSE(Analytics::IsInitialized());
    EXPECT_TRUE(SentEvents().empty());
}

}  // namespace
