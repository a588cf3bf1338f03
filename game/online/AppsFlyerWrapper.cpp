/*
 * Connects the launch, the backend sign-in and the adverts to the attribution kit. Control moves
 * through a chain of subscriptions: Awake waits for the launch's consent check, that report starts
 * the wait for authentication, and authentication runs Initialize, which starts the kit and then
 * listens for advert revenue. Each of the first two links drops its own subscription when it
 * fires, and OnDestroy drops whatever is left. The static Send_ operations stand apart from this
 * chain and need no instance.
 */
#include "game/online/AppsFlyerWrapper.h"

#include "engine/device/Device.h"
#include "engine/prefs/Preferences.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/online/AdsManager.h"
#include "game/online/FirebaseManager.h"
#include "kits/Kits.h"

// Registers the type under this name during static initialisation, before any of its instances can
// be described by it.
static const engine::ComponentRegistration<AppsFlyerWrapper> registration("AppsFlyerWrapper");

namespace {

// The attribution kit's standard value names.
constexpr const char* kContentType = "af_content_type";
constexpr const char* kContentId = "af_content_id";
constexpr const char* kPrice = "af_price";

// A flag that was never stored reads as 0 and so counts as not set; any other number counts as
// set.
bool FlagSet(const char* key) {
    return engine::prefs::Shared().GetInt(key, 0) != 0;
}

void Send(const char* name, const kits::AttributionValues& values) {
    // Decided at compile time, so a debug build returns here before it touches the kit.
    if constexpr (engine::device::IsDebugBuild()) return;
    kits::Current().GetAttribution().SendEvent(name, values);
}

}  // namespace

void AppsFlyerWrapper::Describe(engine::ComponentType<AppsFlyerWrapper>& type) {
    type.Field("appsFlyer", &AppsFlyerWrapper::appsFlyer);
}

void AppsFlyerWrapper::Awake() {
    if (!appsFlyer) appsFlyer = GetComponent<AttributionStarter>();
    // Without a starter the component stays idle: it is not kept across loads and subscribes to
    // nothing, so Initialize is never reached through the events.
    if (!appsFlyer) return;
    engine::DontDestroyOnLoad(&Owner());
    engine::Ref<AppsFlyerWrapper> self = this;
    transparencyChecked = RunnerLaunch::OnTransparencyChecked.Subscribe([self](bool askForTerms) {
        if (self) self->OnTransparencyChecked(askForTerms);
    });
}

// The backend authenticates only once the terms are accepted, whatever the launch asked.
void AppsFlyerWrapper::OnTransparencyChecked(bool) {
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = 0;
    engine::Ref<AppsFlyerWrapper> self = this;
    // Dropping a token held from an earlier report keeps one authentication from running
    // Initialize twice.
    FirebaseManager::OnAuthenticate.Unsubscribe(authenticated);
    authenticated = FirebaseManager::OnAuthenticate.Subscribe([self] {
        if (self) self->Initialize();
    });
}

void AppsFlyerWrapper::Initialize() {
    FirebaseManager::OnAuthenticate.Unsubscribe(authenticated);  // once per run
    authenticated = 0;
    if (!appsFlyer) return;
    // The player id is read only now because this runs on authentication; the starter decides from
    // the second flag whether to pass it on.
    appsFlyer->Initialize(FlagSet("TC_OPTION_DATA"), FlagSet("TC_OPTION_DATA_POPUP"),
                          FirebaseManager::PlayerId());
    kits::Current().GetAttribution().StartAdRevenue(engine::device::IsDebugBuild());
    engine::Ref<AppsFlyerWrapper> self = this;
    // Replaces an earlier subscription instead of adding one, since two handlers would report the
    // same advert's revenue twice.
    AdsManager::OnInterstitialAdRevenuePaid.Unsubscribe(revenuePaid);
    revenuePaid = AdsManager::OnInterstitialAdRevenuePaid.Subscribe(
        [self](std::string network, std::string mediation, double revenue, std::string currency,
               std::string adUnit) {
            if (self) self->OnInterstitialAdRevenuePaid(network, mediation, revenue, currency, adUnit);
        });
}

void AppsFlyerWrapper::OnInterstitialAdRevenuePaid(const std::string& monetizationNetwork,
                                                   const std::string& mediationNetwork, double revenue,
                                                   const std::string& currency, const std::string& adUnit) {
    if constexpr (engine::device::IsDebugBuild()) return;
    // The event's fifth value, the placement, is what goes out under "ad_unit".
    kits::Current().GetAttribution().LogAdRevenue(
        {monetizationNetwork, mediationNetwork, revenue, currency, {{"ad_unit", adUnit}}});
}

// The chain may have stopped at any link, so some tokens can still be 0 here; all three are handed
// back regardless of how far it came.
void AppsFlyerWrapper::OnDestroy() {
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    FirebaseManager::OnAuthenticate.Unsubscribe(authenticated);
    AdsManager::OnInterstitialAdRevenuePaid.Unsubscribe(revenuePaid);
}

void AppsFlyerWrapper::Send_AppOpened() {
    Send("app_opened", {});
}

void AppsFlyerWrapper::Send_CharacterCustomizationGemsSpent(const std::string& type, const std::string& id,
                                                            int price) {
    // Prices are sent as decimal text, because attribution values are text pairs: a price of 30
    // leaves as "30".
    Send("spend_gems_closet", {{kContentType, type}, {kContentId, id}, {kPrice, std::to_string(price)}});
}

void AppsFlyerWrapper::Send_ChoiceGemsSpent(const std::string& id, int price) {
    Send("spend_gems_choice", {{kContentType, "choice"}, {kContentId, id}, {kPrice, std::to_string(price)}});
}

void AppsFlyerWrapper::Send_TicketSpent(const std::string& content, int id, int price) {
    Send("spend_tickets",
         {{kContentType, content}, {kContentId, std::to_string(id)}, {kPrice, std::to_string(price)}});
}

void AppsFlyerWrapper::Send_ChoiceSelected(const std::string& id) {
    Send("choice_selected", {{kContentId, id}});
}

void AppsFlyerWrapper::Send_QuestCompleted(const std::string& id) {
    Send("quest_completed", {{kContentId, id}});
}
