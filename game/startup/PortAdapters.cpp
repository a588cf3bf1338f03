// The composition root's wiring: every port that a lower layer declares gets its
// implementation here, from the layer that owns the service, before main() runs.
#include "game/avatars/Closet.h"
#include "game/avatars/ports/PlayingEpisode.h"
#include "game/core/hub/App.h"
#include "game/core/ports/EventReporter.h"
#include "game/core/ports/FirstTimeTips.h"
#include "game/core/ports/OnlineAccount.h"
#include "game/core/ports/Port.h"
#include "game/core/ports/StoreFront.h"
#include "game/core/ports/WardrobeCatalogue.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVars.h"
#include "game/episode/ports/HomeScreen.h"
#include "game/home/FTUE.h"
#include "game/home/PopupFTUE.h"
#include "game/home/PopupSettings.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/Analytics.h"
#include "game/online/AppsFlyerWrapper.h"
#include "game/online/FacebookManager.h"
#include "game/online/FirebaseManager.h"
#include "game/online/GPGSManager.h"
#include "game/online/ports/CloudStoryVariables.h"
#include "game/online/ports/ServerInboxStore.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/store/PopupStore.h"
#include "game/rewards/store/ShopConfig.h"
#include "game/startup/Wiring.h"

namespace {

// Lets the lower layers report events through a port of their own, without including the online
// layer. The calls go to static functions, so no service object is looked up here.
class AnalyticsReporting : public EventReporter {
public:
    void Error(const std::string& text) override { Analytics::Send_Error(text); }
    void CurrencyEarned(const std::string& currency, const std::string& source, int quantity) override {
        Analytics::Send_VirtualCurrencyEarn(currency, source, quantity);
    }
    void CurrencySpent(const std::string& currency, const std::string& item, int quantity) override {
        Analytics::Send_VirtualCurrencySpend(currency, item, quantity);
    }
    void FunnelStep(FTUE_Steps step) override { Analytics::Send_FTUE(step); }
    void SocialAction(Social_Action action) override { Analytics::Send_SocialAction(action); }
    // One start of play is reported twice, to the game's analytics and to AppsFlyer.
    void PlayStarted() override {
        Analytics::Send_SessionStart();
        AppsFlyerWrapper::Send_AppOpened();
    }
};

// Account questions go to FirebaseManager's static functions; the Facebook and Play Games objects
// are fetched from App when needed and may be null.
class BackendAccount : public OnlineAccount {
public:
    std::string PlayerId() override { return FirebaseManager::PlayerId(); }
    std::string DatabaseEnv() override { return FirebaseManager::GetDatabaseEnv(); }
    std::optional<std::string> TestAB() override { return FirebaseManager::TestAB(); }
    bool SaveCloud(const std::map<std::string, std::string>& paths) override {
        return FirebaseManager::SaveCloud(paths);
    }
    // A missing Facebook or Play Games service is skipped, and the Firebase sign-out runs in
    // either case, as the last step.
    void SignOutEverywhere() override {
        if (FacebookManager* facebook = App::Facebook()) facebook->LogOutDeveloper();
        if (GPGSManager* games = App::GPGS()) games->LogoutDeveloper();
        FirebaseManager::SignOutDeveloper();
    }
    // The pointers refer to static events, so they stay valid however long the caller keeps them.
    std::vector<engine::Event<>*> StartupReports() override {
        return {&FacebookManager::OnInitalized, &FirebaseManager::OnInitialized, &GPGSManager::OnInitalized};
    }
};

// Fetches NarrativeVars anew on each call: the adapter is installed before main(), while the
// service is added later, in CoreServiceWiring::Build.
class StoryVariablesUpload : public CloudStoryVariables {
public:
    // None means that there is no service to ask, which a caller can tell from a dictionary
    // without entries.
    std::optional<nlohmann::ordered_json> FullCloudDictionary() override {
        const NarrativeVars* vars = App::GetNarrativeVars();
        if (!vars) return std::nullopt;
        return vars->GetFullCloudDictionary();
    }
    // False covers both a missing service and a load that failed; the caller cannot tell them
    // apart.
    bool LoadFromCloud(std::string_view cloudTree) override {
        NarrativeVars* vars = App::GetNarrativeVars();
        return vars && vars->LoadFromCloud(cloudTree);
    }
};

// Like the story variables, the inbox is looked up per call. Without one both methods return
// false, so items are not reported as taken when nothing received them.
class DeviceInbox : public ServerInboxStore {
public:
    bool AddItems(const std::string& json) override {
        Inbox* inbox = App::GetInbox();
        return inbox && inbox->AddItems(json);
    }
    bool Save() override {
        Inbox* inbox = App::GetInbox();
        return inbox && inbox->Save();
    }
};

// Opening the store hands the close callback on to the popup by move; the product list needs the
// ShopConfig service and is none without it.
class Store : public StoreFront {
public:
    void Open(std::function<void()> onClose) override { PopupStore::Show(std::move(onClose)); }
    std::optional<std::vector<std::string>> InAppProductIds() override {
        const ::ShopConfig* shop = App::ShopConfig();
        return shop ? shop->GetInAppList() : std::nullopt;
    }
};

// Closet works through static functions, so these calls need no service lookup and no null check.
class Wardrobe : public WardrobeCatalogue {
public:
    bool UnlockClosetItem(const GameItem& item) override { return Closet::UnlockClosetItem(item); }
    std::vector<std::string> LockedList() override { return Closet::LockedList(); }
    void SetClosetCache(std::string_view bookKey, const BookInfo& info) override {
        Closet::SetClosetCache(bookKey, info);
    }
    void ResetCache() override { Closet::ResetCache(); }
};

class Home : public HomeScreen {
public:
    void ReturnFromEpisode(int bookId) override { RunnerLibrary::Open(bookId); }
    void ShowEpisodeSettings() override { PopupSettings::Show({}); }
};

// The check and the popup are joined here, so a lower layer can name a step without knowing
// whether it is due or how it is shown.
class Tips : public FirstTimeTips {
public:
    void ShowIfDue(int step) override {
        if (FTUE::CheckFTUE(step)) PopupFTUE::Show(step, {});
    }
};

class EpisodePlayerIdentity : public PlayingEpisode {
public:
    // The parameters are static and outlast the canvas, so the instance test is what tells whether
    // an episode is open. Ask again on each use: a pointer kept from before still points at them
    // after the canvas has gone.
    const NarrativeCanvasParams* Current() override {
        return NarrativeCanvas::GetInstance() ? &NarrativeCanvas::sharedParams : nullptr;
    }
};

// The ports are given these objects themselves, so they have static storage. They also stand above
// the installer on purpose: within one source file, namespace-scope objects are initialised from
// top to bottom, so each adapter is ready before it is installed. A new adapter belongs above that
// line too.
CoreServiceWiring services;
PurchaseCrediting purchases;
NotificationScheduling notifications;
AnalyticsReporting analytics;
BackendAccount backend;
StoryVariablesUpload storyVariables;
Store store;
Wardrobe wardrobe;
Home home;
Tips tips;
EpisodePlayerIdentity playingEpisode;
DeviceInbox deviceInbox;
RemoteValueHandOut remoteValues;

// The flag's value is not used; initialising it is what runs the lambda during static
// initialisation. A new port needs both an object above and an Install line here, with the port's
// interface as the template argument and not the adapter's own class.
[[maybe_unused]] const bool installed = [] {
    Port<CoreServices>::Install(services);
    Port<PurchaseCrediter>::Install(purchases);
    Port<LeavingNotifications>::Install(notifications);
    Port<EventReporter>::Install(analytics);
    Port<OnlineAccount>::Install(backend);
    Port<CloudStoryVariables>::Install(storyVariables);
    Port<StoreFront>::Install(store);
    Port<WardrobeCatalogue>::Install(wardrobe);
    Port<HomeScreen>::Install(home);
    Port<FirstTimeTips>::Install(tips);
    Port<PlayingEpisode>::Install(playingEpisode);
    Port<ServerInboxStore>::Install(deviceInbox);
    Port<RemoteValueOwners>::Install(remoteValues);
    return true;
}();

}  // namespace
