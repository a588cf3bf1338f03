// FirebaseManager: the consent gate, the dependency check, the start-up steps, the status
// queries and the clean-up.
#include "game/online/FirebaseManager.h"

#include <string>

#include "engine/core/TestReset.h"
#include "engine/device/Device.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenes/SceneManager.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "game/core/hub/App.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupTC.h"
#include "game/online/Analytics.h"
#include "kits/Kits.h"

namespace {

constexpr const char* kFirstOpenTimeKey = "TAVO2_first_open_time";

// The events are static, so they and their subscribers outlive the component. OnDestroy and the
// test reset both clear them, or old handlers would still be called when a later instance raises
// an event.
void ClearEvents() {
    FirebaseManager::OnInitialized.Clear();
    FirebaseManager::OnAuthenticate.Clear();
    FirebaseManager::OnReauthentication.Clear();
    FirebaseManager::OnUserDataDeleted.Clear();
    FirebaseManager::OnUserDeleted.Clear();
}

// The first run with a usable backend stores its time; later runs report that one.
std::string FirstOpenTime() {
    auto& prefs = engine::prefs::Shared();
    if (!prefs.HasKey(kFirstOpenTimeKey))
        prefs.SetString(kFirstOpenTimeKey, std::to_string(NetworkTime::NowTS()));
    return prefs.GetString(kFirstOpenTimeKey);
}

}  // namespace

static const engine::ComponentRegistration<FirebaseManager> registration("FirebaseManager");
static engine::TestReset resetFirebaseManager{[] {
    FirebaseManager::instance = nullptr;
    ClearEvents();
}};

// Unsubscribing before subscribing keeps one handler even when Init runs again. The handler holds
// a Ref and tests it, because the launch may report after this component is gone.
void FirebaseManager::Init() {
    instance = this;
    databaseAddress = Settings::Current().databaseAddress;
    engine::Ref<FirebaseManager> self = this;
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = RunnerLaunch::OnTransparencyChecked.Subscribe([self](bool askForTerms) {
        if (self) self->OnTransparencyChecked(askForTerms);
    });
}

// The subscription is given up first, so a repeated report cannot start the backend a second time.
// Token 0 stands for no subscription.
void FirebaseManager::OnTransparencyChecked(bool askForTerms) {
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    transparencyChecked = 0;
    engine::Ref<FirebaseManager> self = this;
    PopupTC::WhenAccepted(askForTerms, [self] {
        if (self) self->OnTermsAccepted();
    });
}

void FirebaseManager::OnTermsAccepted() {
    Initialize();
}

// Two parties race to set dependenciesChecked: the kit's answer here and the time-out in
// DependencyWait. Whichever is first decides, and the other finds the flag set and does nothing.
void FirebaseManager::Initialize() {
    StartRoutine(DependencyWait());
    engine::Ref<FirebaseManager> self = this;
    kits::Current().GetBackend().CheckDependencies([self](bool usable) {
        if (!self || self->dependenciesChecked) return;  // a late answer after the time-out
        if (usable) {
            self->app = &kits::Current().GetBackend();
            self->auth = &self->app->GetAuth();
            self->dependenciesOK = true;
        }
        // Set last, after app, auth and dependenciesOK: DependencyWait acts on this flag and then
        // relies on the others. For an unusable kit only this flag changes, so dependenciesOK
        // stays false.
        self->dependenciesChecked = true;
    });
}

engine::Routine FirebaseManager::DependencyWait() {
    const double started = engine::Time::RealtimeSinceStartup();
    while (!dependenciesChecked) {
        co_await wait;
        // The flag is read again after the pause, so an answer that came during the last step wins
        // over the time-out.
        if (!dependenciesChecked && TimedOut(started)) dependenciesChecked = true;  // counts as unusable
    }
    if (!dependenciesOK) {
        // Listeners hear that the start has ended even without a backend; they must ask IsRunning
        // to tell the two outcomes apart.
        OnInitialized.Raise();
        co_return;
    }
    StartBackend();
}

// Runs once the kit is usable. The order matters at the end: the queue must exist and the scene
// hook be in place before SignIn, since ProcessRequest drops whatever comes while there is no
// queue.
void FirebaseManager::StartBackend() {
    RemoteConfigSetDefaulValues();
    kits::Analytics& analytics = app->GetAnalytics();
    // A missing key reads as 0, which means no opt-out: 0 sends "True" and any other value sends
    // "False". The property is set before collection is switched on.
    const bool dataOptOut = engine::prefs::Shared().GetInt("TC_OPTION_DATA", 0) != 0;
    analytics.SetUserProperty(kits::Analytics::AllowAdPersonalizationSignals, dataOptOut ? "False" : "True");
    analytics.SetCollectionEnabled(true);
    analytics.SetUserProperty("first_open_time_sr", FirstOpenTime());
    analytics.SetUserProperty("environment", engine::device::IsDebugBuild() ? "dev" : "prod");
    // No terms popup will report these two steps when the launch does not ask for the terms.
    if (const auto* launch = dynamic_cast<const RunnerLaunch*>(App::GetRunner());
        launch && launch->IOSTransparency()) {
        Analytics::Send_FTUE(FTUE_Steps::STEP_001_TERMS_SHOWN);
        Analytics::Send_FTUE(FTUE_Steps::STEP_002_TERMS_ACCEPTED);
    }
    requestQueue.emplace();
    engine::Ref<FirebaseManager> self = this;
    engine::SceneManager::SceneLoaded().Unsubscribe(sceneLoaded);
    sceneLoaded = engine::SceneManager::SceneLoaded().Subscribe([self](const std::string& scene) {
        if (self) self->OnSceneLoaded(scene);
    });
    InitializeCloudMessaging();
    // Must precede SignIn, which takes its provider from this field.
    signProvider = SignProvider::Firebase;
    SignIn();
}

void FirebaseManager::InitializeCloudMessaging() {
    kits::Messaging& messaging = kits::Current().GetBackend().GetMessaging();
    // Push messages are subscribed to and otherwise ignored: the token and the message are dropped.
    messaging.SetTokenHandler([](const std::string&) {});
    messaging.SetMessageHandler([](const kits::PushMessage&) {});
    messagingHooked = true;
}

// The flag limits this to a component that set the handlers itself: one destroyed before its
// backend became usable leaves the kit alone.
void FirebaseManager::OnDestroyCloudMessaging() {
    if (!messagingHooked) return;
    kits::Messaging& messaging = kits::Current().GetBackend().GetMessaging();
    messaging.SetTokenHandler(nullptr);
    messaging.SetMessageHandler(nullptr);
    messagingHooked = false;
}

void FirebaseManager::OnDestroy() {
    OnDestroyCloudMessaging();
    // Only the registered component clears the pointer; if another one has run Init since, that
    // one stays reachable.
    if (instance == this) instance = nullptr;
    ClearEvents();
    RunnerLaunch::OnTransparencyChecked.Unsubscribe(transparencyChecked);
    engine::SceneManager::SceneLoaded().Unsubscribe(sceneLoaded);
    // The terms subscription goes quiet by itself: it reaches this component through a Ref.
}

// The limit itself counts as timed out: a wait begun at 100.0 seconds ends at the first look from
// 115.0 on.
bool FirebaseManager::TimedOut(double startedAt) {
    return engine::Time::RealtimeSinceStartup() - startedAt >= RequestTimeoutSeconds;
}

bool FirebaseManager::IsRunning() {
    return instance && instance->dependenciesOK;
}

// An empty user id means that nobody is signed in. After SignOutDeveloper the backend can
// therefore still be running while this is false.
bool FirebaseManager::IsRunningandConnected() {
    return IsRunning() && instance->auth && !instance->auth->CurrentUserId().empty();
}

// The request records take their user from here when they are built, so "" marks a request made
// without a user; StartNext never starts such a request.
std::string FirebaseManager::PlayerId() {
    return IsRunningandConnected() ? instance->auth->CurrentUserId() : std::string();
}

void FirebaseManager::SignOutDeveloper() {
    if (IsRunning() && instance->auth) instance->auth->SignOut();
}

// Fixed text that does not follow the build type, unlike the "environment" user property set in
// StartBackend.
std::string FirebaseManager::GetDatabaseEnv() {
    return "DB_Prod";
}
