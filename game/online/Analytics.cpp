#include "game/online/Analytics.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>

#include "engine/core/TestReset.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/helpers/NameTable.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/settings/Version.h"
#include "game/online/FirebaseManager.h"
#include "kits/Kits.h"

namespace {

bool isInitialized = false;
engine::SubscriptionToken backendStarted = 0;
std::optional<std::deque<Analytics::EventData>> queue;  // made on first use

engine::TestReset resetAnalytics{[] { Analytics::CleanInstance(); }};

constexpr std::string_view kFunnelEvent = "ftue_landmark";
constexpr std::string_view kSpendEvent = "spend_virtual_currency";
// Set by the store when it grants a pack; the next spend reports and clears it.
constexpr std::string_view kPurchasedFlag = "TAVO2_IAP_Purchased";

constexpr NameEntry<Social_Action> kSocialActions[] = {{"LOGIN", Social_Action::LOGIN},
                                                       {"LOGOUT", Social_Action::LOGOUT},
                                                       {"SEND_PHOTO", Social_Action::SEND_PHOTO},
                                                       {"SEND_LINK", Social_Action::SEND_LINK}};

bool TryAdd(Analytics::Parameters& parameters, std::string name, Analytics::Value value) {
    const bool present = std::any_of(parameters.begin(), parameters.end(),
                                     [&](const auto& parameter) { return parameter.first == name; });
    if (present) return false;
    parameters.emplace_back(std::move(name), std::move(value));
    return true;
}

// The step of a funnel event, when its number can be read.
std::optional<int> FunnelStep(const Analytics::Parameters& parameters) {
    for (const auto& [name, value] : parameters) {
        if (name != "step_number") continue;
        const auto* text = std::get_if<std::string>(&value);
        const auto step = text ? savevalues::ParseInteger(*text) : std::nullopt;
        if (!step || *step < std::numeric_limits<int>::min() || *step > std::numeric_limits<int>::max())
            break;
        return static_cast<int>(*step);
    }
    return std::nullopt;
}

// The service's typed parameters; nothing when a value is none, which drops the event.
std::optional<std::vector<kits::AnalyticsParameter>> Typed(const Analytics::Parameters& parameters) {
    std::vector<kits::AnalyticsParameter> typed;
    for (const auto& [name, value] : parameters) {
        if (std::holds_alternative<Analytics::None>(value)) return std::nullopt;
        if (const auto* text = std::get_if<std::string>(&value))
            typed.push_back({name, *text});
        else if (const auto* number = std::get_if<int>(&value))
            typed.push_back({name, std::int64_t{*number}});
        else if (const auto* wide = std::get_if<std::int64_t>(&value))
            typed.push_back({name, *wide});
        else if (const auto* single = std::get_if<float>(&value))
            typed.push_back({name, double{*single}});
        else if (const auto* real = std::get_if<double>(&value))
            typed.push_back({name, *real});
        // any other kind (bool) is left out
    }
    return typed;
}

std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

}  // namespace

void Analytics::Init() {
    if (isInitialized) return;
    if (FirebaseManager::IsRunning()) {
        Initialized();
        return;
    }
    if (backendStarted) return;
    backendStarted = FirebaseManager::OnInitialized.Subscribe([] { OnFirebaseInitialized(); });
}

void Analytics::OnFirebaseInitialized() {
    FirebaseManager::OnInitialized.Unsubscribe(backendStarted);
    backendStarted = 0;
    if (FirebaseManager::IsRunning()) Initialized();
}

void Analytics::Initialized() {
    isInitialized = true;
}

bool Analytics::IsInitialized() {
    return isInitialized;
}

void Analytics::CleanInstance() {
    isInitialized = false;
    if (backendStarted) FirebaseManager::OnInitialized.Unsubscribe(backendStarted);
    backendStarted = 0;
    queue.reset();
    lastFTUELog = 0;
}

void Analytics::ProcessEvent(const std::string& eventName, Parameters parameters) {
    if (!queue) queue.emplace();
    if (eventName.empty()) return;
    AddCommonParams(parameters);
    if (isInitialized && FirebaseManager::IsRunning() && queue->empty()) {
        SendEvent(eventName, parameters);
        return;
    }
    queue->emplace_back(eventName, std::move(parameters));
    if (!isInitialized || !FirebaseManager::IsRunning()) return;
    while (!queue->empty()) {
        const EventData event = std::move(queue->front());
        queue->pop_front();
        SendEvent(event.name, event.parameters);
    }
}

void Analytics::AddCommonParams(Parameters& parameters) {
    Game* game = App::Game();
    if (!game) return;
    const std::string playerId = FirebaseManager::PlayerId();
    const std::string book = game->BookLast();
    Parameters common = {{"fb_pid", playerId.empty() ? std::string("none") : playerId},
                         {"balance_tickets", game->InfiniteTickets() ? -1 : game->Tickets()},
                         {"balance_gems", game->Gems()},
                         {"season", book},
                         {"episode_number", game->PlayingEpisodeGet(book)},
                         {"episode_name", App::GetEpisodeName()}};
    for (auto& [name, value] : common) {
        if (!TryAdd(parameters, std::move(name), std::move(value))) return;
    }
}

void Analytics::SendEvent(const std::string& eventName, const Parameters& parameters) {
    const bool funnel = eventName == kFunnelEvent;
    std::optional<int> step;
    Game* game = App::Game();
    if (funnel) {
        // Checked again here: an earlier event in the queue may have passed this step.
        step = FunnelStep(parameters);
        if (!step || (game && game->FTUE_Landmark() >= *step)) return;
    }
    const auto typed = Typed(parameters);
    if (!typed) return;
    kits::Current().GetBackend().GetAnalytics().LogEvent(eventName, *typed);
    if (funnel && game) {
        game->SetFTUE_Landmark(*step);
        game->Save(false, true);
    }
}

void Analytics::Send_SessionStart() {
    ProcessEvent("session_start", {{"version", std::string(ApplicationVersion)}});
}

void Analytics::Send_FTUE(FTUE_Steps step) {
    const int number = static_cast<int>(step);
    Game* game = App::Game();
    if (game && game->FTUE_Landmark() >= number) {
        lastFTUELog = number;
        return;
    }
    ProcessEvent(std::string(kFunnelEvent), {{"step_number", std::to_string(number)}});
}

void Analytics::Send_PlayerSetup(const std::string& body) {
    ProcessEvent("player_setup", {{"body", body}});
}

void Analytics::Send_EpisodeStart() {
    ProcessEvent("episode_start", {});
}

void Analytics::Send_EpisodeExit() {
    ProcessEvent("episode_exit", {});
}

void Analytics::Send_EpisodeCompleted() {
    ProcessEvent("episode_completed", {});
}

void Analytics::Send_SelectChoice(const std::string& title, int group, const std::string& optionGroup,
                                  int choiceID, const std::string& variant, int gemCost) {
    ProcessEvent("selectChoice", {{"title", title},
                                  {"group", group},
                                  {"optionGroup", optionGroup},
                                  {"choice", choiceID},
                                  {"variant", variant.empty() ? std::string("base") : variant},
                                  {"gems", gemCost}});
}

void Analytics::Send_SeasonCompleted(const std::string& partner) {
    ProcessEvent("season_completed", {{"partner_id", partner}});
}

void Analytics::Send_QuestCompleted(int gemReward) {
    ProcessEvent("quest_completed", {{"gem_reward", gemReward}});
}

void Analytics::Send_RestartEpisode(int ticketCost) {
    ProcessEvent("restart_episode", {{"ticket_cost", ticketCost}});
}

void Analytics::Send_RestartVolume(int ticketCost) {
    ProcessEvent("restart_volume", {{"ticket_cost", ticketCost}});
}

void Analytics::Send_RestartSeason() {
    ProcessEvent("restart_season", {});
}

void Analytics::Send_ChangeOutfit(const std::string& outfitStart, const std::string& outfitEnd) {
    ProcessEvent("outfit_changed", {{"outfit_start", outfitStart}, {"outfit_end", outfitEnd}});
}

void Analytics::Send_SocialAction(Social_Action action) {
    ProcessEvent("social_action",
                 {{"social_action_id", std::string(NameIn<Social_Action>(kSocialActions, action))}});
}

void Analytics::Send_VirtualCurrencyEarn(const std::string& currency, const std::string& source,
                                         int quantity) {
    ProcessEvent(
        "earn_virtual_currency",
        {{"virtual_currency_name", currency}, {"value", quantity}, {"source_id", WithoutSpaces(source)}});
}

void Analytics::Send_VirtualCurrencySpend(const std::string& currency, const std::string& itemName,
                                          int quantity) {
    ProcessEvent(
        std::string(kSpendEvent),
        {{"virtual_currency_name", currency}, {"value", quantity}, {"item_name", WithoutSpaces(itemName)}});
    if (!PreferenceFlags::IsSet(kPurchasedFlag)) return;
    Send_FirstSpendAfterPurchase(currency, itemName);
    PreferenceFlags::Set(kPurchasedFlag, false);
}

void Analytics::Send_FirstSpendAfterPurchase(const std::string& currency, const std::string& itemName) {
    ProcessEvent("first_spend_after_purchase",
                 {{"virtual_currency_name", currency}, {"item_name", itemName}});
}

void Analytics::Send_NarrativeWarning(const std::string& levelKey, const std::string& missingVar) {
    ProcessEvent("narrativeWarning", {{"keylevel", levelKey}, {"variable", missingVar}});
}

void Analytics::Send_Error(const std::string& error) {
    ProcessEvent("reported_errors", {{"error", error}});
}

void Analytics::Send_AdView(const std::string& type, const std::optional<std::string>& name,
                            const std::string& state, double revenue, const std::string& network) {
    ProcessEvent("ad_view", {{"ad_type", type},
                             {"ad_name", name ? Value(*name) : Value(None{})},
                             {"ad_state", state},
                             {"value", revenue},
                             {"ad_network", network}});
}

void Analytics::Send_AdImpression(const std::string& platform, const std::string& format,
                                  const std::string& source, const std::string& unitName,
                                  const std::string& currency, double value) {
    ProcessEvent("ad_impression", {{"ad_platform", platform},
                                   {"ad_format", format},
                                   {"ad_source", source},
                                   {"ad_unit_name", unitName},
                                   {"currency", currency},
                                   {"value", value}});
}
