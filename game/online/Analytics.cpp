/*
 * Collects named game events with their parameters and passes them to the backend in the order
 * they were handed in. The Send_ operations build the parameters and go through ProcessEvent,
 * which appends to a file-wide queue and, once the backend is usable, drains it through SendEvent.
 * Init has to run first: until it or its subscription sets isInitialized, events only wait. Funnel
 * steps also read and advance the landmark in the save, so the game object helps decide whether
 * they leave.
 */
#include "game/online/Analytics.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <variant>

#include "engine/core/TestReset.h"
#include "game/core/helpers/NameTable.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/settings/Version.h"
#include "game/online/FirebaseManager.h"
#include "kits/Kits.h"

namespace {

struct EventData {
    std::string name;
    Analytics::Parameters parameters;
};

// Once true it stays true for the run; ProcessEvent therefore also asks the backend itself each
// time whether it is running.
bool isInitialized = false;
// Zero means that no subscription is held, which lets Init be called repeatedly without
// subscribing twice.
engine::SubscriptionToken backendStarted = 0;
std::deque<EventData> queue;

// These statics outlive a single test, so waiting events or a kept token would otherwise carry
// over into the next one.
engine::TestReset resetAnalytics{[] {
    isInitialized = false;
    backendStarted = 0;
    queue.clear();
    Analytics::lastFTUELog = 0;
}};

constexpr std::string_view kFunnelEvent = "ftue_landmark";

// Send_SocialAction reads this table from the enumerator to the text that is sent, so a new action
// needs its own row.
constexpr NameEntry<Social_Action> kSocialActions[] = {{"LOGIN", Social_Action::LOGIN},
                                                       {"LOGOUT", Social_Action::LOGOUT},
                                                       {"SEND_PHOTO", Social_Action::SEND_PHOTO},
                                                       {"SEND_LINK", Social_Action::SEND_LINK}};

// The step of a funnel event, when its number can be read.
std::optional<int> FunnelStep(const EventData& event) {
    for (const auto& parameter : event.parameters) {
        if (parameter.name != "step_number") continue;
        // Only a text value counts: a step stored as a number yields nullopt, and SendEvent then
        // drops the event.
        const auto* text = std::get_if<std::string>(&parameter.value);
        const auto step = text ? savevalues::ParseInteger(*text) : std::nullopt;
        // The range is tested before the narrowing cast: "4" gives 4, while "99999999999" does not
        // fit a 32-bit int and counts as unreadable.
        if (!step || *step < std::numeric_limits<int>::min() || *step > std::numeric_limits<int>::max())
            break;
        return static_cast<int>(*step);
    }
    return std::nullopt;
}

void SendEvent(const EventData& event) {
    const bool funnel = event.name == kFunnelEvent;
    std::optional<int> step;
    Game* game = App::Game();
    if (funnel) {
        // Checked again here: an earlier event in the queue may have passed this step.
        step = FunnelStep(event);
        // With the landmark at 3 and step 4 queued twice, the first copy is sent and raises the
        // landmark to 4; the second then meets 4 >= 4 and is dropped.
        if (!step || (game && game->FTUE_Landmark() >= *step)) return;
    }
    kits::Current().GetBackend().GetAnalytics().LogEvent(event.name, event.parameters);
    // Without a game the step still goes out, but no landmark records it, so the same step can be
    // sent again.
    if (funnel && game) {
        game->SetFTUE_Landmark(*step);
        game->Save(false, true);
    }
}

// Removes only the space character, wherever it stands: "Red Dress 2" becomes "RedDress2", while
// tabs stay.
std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

}  // namespace

void Analytics::Init() {
    if (isInitialized) return;
    if (FirebaseManager::IsRunning()) {
        isInitialized = true;
        return;
    }
    if (backendStarted) return;
    // The handler removes itself at the first report, whether or not the backend is usable. If it
    // is not, the token is zero again and a later Init can subscribe anew.
    backendStarted = FirebaseManager::OnInitialized.Subscribe([] {
        FirebaseManager::OnInitialized.Unsubscribe(backendStarted);
        backendStarted = 0;
        if (FirebaseManager::IsRunning()) isInitialized = true;
    });
}

bool Analytics::IsInitialized() {
    return isInitialized;
}

void Analytics::ProcessEvent(const std::string& eventName, Parameters parameters) {
    if (eventName.empty()) return;
    // Queued even when the backend is ready, so a new event cannot overtake older ones still
    // waiting.
    queue.push_back({eventName, std::move(parameters)});
    if (!isInitialized || !FirebaseManager::IsRunning()) return;
    while (!queue.empty()) {
        const EventData event = std::move(queue.front());
        // Removed before it is sent, so an event handed in while SendEvent runs cannot find this
        // one in the queue and send it again.
        queue.pop_front();
        SendEvent(event);
    }
}

void Analytics::Send_FTUE(FTUE_Steps step) {
    const int number = static_cast<int>(step);
    Game* game = App::Game();
    // At landmark 5, steps 3 and 5 are skipped here and step 6 goes on to the queue.
    if (game && game->FTUE_Landmark() >= number) {
        lastFTUELog = number;
        return;
    }
    // The number travels as text because that is the only form FunnelStep reads.
    ProcessEvent(std::string(kFunnelEvent), {{"step_number", std::to_string(number)}});
}

void Analytics::Send_SessionStart() {
    ProcessEvent("session_start", {{"version", std::string(ApplicationVersion)}});
}

void Analytics::Send_EpisodeStart() {
    ProcessEvent("episode_start", {});
}

void Analytics::Send_EpisodeCompleted() {
    ProcessEvent("episode_completed", {});
}

void Analytics::Send_EpisodeExit() {
    ProcessEvent("episode_exit", {});
}

void Analytics::Send_SeasonCompleted(const std::string& partner) {
    ProcessEvent("season_completed", {{"partner_id", partner}});
}

void Analytics::Send_QuestCompleted(int gemReward) {
    ProcessEvent("quest_completed", {{"gem_reward", std::int64_t{gemReward}}});
}

void Analytics::Send_SelectChoice(const std::string& title, int group, const std::string& optionGroup,
                                  int choiceID, const std::string& variant, int gemCost) {
    // An empty variant is reported as "base", so the parameter always has a readable value; the
    // other values go out as given.
    ProcessEvent("selectChoice", {{"title", title},
                                  {"group", std::int64_t{group}},
                                  {"optionGroup", optionGroup},
                                  {"choice", std::int64_t{choiceID}},
                                  {"variant", variant.empty() ? std::string("base") : variant},
                                  {"gems", std::int64_t{gemCost}}});
}

void Analytics::Send_VirtualCurrencyEarn(const std::string& currency, const std::string& source,
                                         int quantity) {
    // Only the source loses its spaces; the currency name is sent unchanged, so callers must spell
    // it the same way each time.
    ProcessEvent("earn_virtual_currency", {{"virtual_currency_name", currency},
                                           {"value", std::int64_t{quantity}},
                                           {"source_id", WithoutSpaces(source)}});
}

void Analytics::Send_VirtualCurrencySpend(const std::string& currency, const std::string& itemName,
                                          int quantity) {
    ProcessEvent("spend_virtual_currency", {{"virtual_currency_name", currency},
                                            {"value", std::int64_t{quantity}},
                                            {"item_name", WithoutSpaces(itemName)}});
}

void Analytics::Send_RestartEpisode(int ticketCost) {
    ProcessEvent("restart_episode", {{"ticket_cost", std::int64_t{ticketCost}}});
}

void Analytics::Send_RestartVolume(int ticketCost) {
    ProcessEvent("restart_volume", {{"ticket_cost", std::int64_t{ticketCost}}});
}

void Analytics::Send_RestartSeason() {
    ProcessEvent("restart_season", {});
}

void Analytics::Send_NarrativeWarning(const std::string& levelKey, const std::string& variable) {
    ProcessEvent("narrativeWarning", {{"keylevel", levelKey}, {"variable", variable}});
}

void Analytics::Send_Error(const std::string& error) {
    ProcessEvent("reported_errors", {{"error", error}});
}

void Analytics::Send_SocialAction(Social_Action action) {
    ProcessEvent("social_action",
                 {{"social_action_id", std::string(NameIn<Social_Action>(kSocialActions, action))}});
}
