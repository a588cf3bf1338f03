/*
 * Leads the launch scene from creation to the next scene. Awake subscribes to the start-up
 * reports, and each one lowers a counter that PluginsWait watches. TransparencyChecked starts that
 * routine, which settles the terms, resumes analytics, waits for the counter and then calls
 * PreloadCache. Play counts the launch and starts CR_GotoLibrary, which picks the next scene.
 * PLUGINS_INITIALIZED is static and outlasts the scene, while the counter belongs to one
 * controller.
 */
#include "game/core/launch/RunnerLaunch.h"

#include "engine/core/TestReset.h"
#include "engine/device/Device.h"
#include "engine/math/Color.h"
#include "engine/scenes/SceneManager.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/NarrativeCanvasParams.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/core/launch/DataPrivacyOptInFlow.h"
#include "game/core/ports/EventReporter.h"
#include "game/core/ports/OnlineAccount.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupTC.h"

static const engine::ComponentRegistration<RunnerLaunch> registration("RunnerLaunch");
static engine::TestReset resetRunnerLaunch{[] {
    RunnerLaunch::OnTransparencyChecked.Clear();
    RunnerLaunch::PLUGINS_INITIALIZED = false;
}};

void RunnerLaunch::Describe(engine::ComponentType<RunnerLaunch>& type) {
    type.Inherit<Runner>()
        .Field("versionTx", &RunnerLaunch::versionTx)
        .Field("remoteConfig", &RunnerLaunch::remoteConfig)
        .Field("whitePanel", &RunnerLaunch::whitePanel)
        .Field("loading", &RunnerLaunch::loading)
        .Field("askForTerms", &RunnerLaunch::askForTerms);
}

void RunnerLaunch::Awake() {
    socialConnect = CoreNetwork::OnSocialConnect.Subscribe([] { App::ShowLoading(false); });
    // The games-service wrapper reports while the base step builds the core services, so
    // these come first.
    for (engine::Event<>* report : Port<OnlineAccount>::Get().StartupReports()) {
        // The handler keeps an index and not a pointer, because push_back may move the entries
        // when the vector grows.
        const size_t index = pluginReports.size();
        pluginReports.push_back({report, report->Subscribe([this, index] { OnPluginReported(index); })});
    }
    if (remoteConfig) remoteConfig->SetActive(false);

    Runner::Awake();

    App::LoadAudio();
    AudioManager::PlayMusic("Play_Music_Home");
    if (versionTx) {
        // The version starts with "v": trimming both ends drops only the trailing space.
        versionTx->text = std::string(Core::Util::Trim(App::getVersionString(true))) +
                          (engine::device::IsDebugBuild() ? " Alpha_bundles" : " Store_bundles");
    }
}

void RunnerLaunch::Start() {
    Runner::Start();
    ScreenLoader::FadeOut();
    App::_debugModeEnabled = engine::device::IsDebugBuild();
}

void RunnerLaunch::Update() {
    App::CheckQueryExit();
}

void RunnerLaunch::OnDestroy() {
    CoreNetwork::OnSocialConnect.Unsubscribe(socialConnect);
    // The report handlers capture this controller, so they must not outlive it.
    for (const PluginReport& report : pluginReports) report.event->Unsubscribe(report.token);
}

void RunnerLaunch::OnPluginReported(size_t report) {
    PluginReport& reported = pluginReports[report];
    // Unsubscribing at the first report makes each wrapper count once, even if it reports again.
    // The counter goes 3, 2, 1, 0, and the last step sets the flag.
    reported.event->Unsubscribe(reported.token);
    reported.token = 0;
    if (--PLUGINS_LOADING <= 0) PLUGINS_INITIALIZED = true;
}

void RunnerLaunch::TransparencyChecked(const kits::AdsConfiguration&) {
    OnTransparencyChecked.Raise(askForTerms);
    StartRoutine(PluginsWait(askForTerms));
}

// Switches the scene's own indicator, not the global overlay that App::ShowLoading controls.
void RunnerLaunch::ShowLoading(bool show) {
    if (loading) loading->SetActive(show);
}

engine::Routine RunnerLaunch::PluginsWait(bool askForTerms) {
    if (askForTerms) {
        co_await engine::WaitForSeconds(0.01);
        if (!App::LegalTermsAccepted()) {
            ShowLoading(false);
            // Asked again until accepted: the popups cannot be left without a choice.
            PopupTC::Show([self = engine::Ref(this), askForTerms] {
                // The popup may outlast this controller; the Ref tells whether it still exists.
                if (!self) return;
                self->ShowLoading(true);
                // This run ends below, and the popup's answer starts a new one from the top. That
                // run checks acceptance again, so analytics resume only once the terms are
                // accepted.
                self->StartRoutine(self->PluginsWait(askForTerms));
            });
            co_return;
        }
    }
    DataPrivacyOptInFlow::UserHasOptedIntoLimitedDataCollection_LetsResumeAnalyticsInitialization();

    if (!PLUGINS_INITIALIZED) {
        // A popup in front stops the clock: the player may read the terms for as long as
        // they like without the wrappers timing out.
        double waited = 0;
        // Ends early when the last wrapper reports, otherwise after about 100 steps of 0.1 s
        // without a popup. On a time-out the launch goes on and the flag stays false.
        while (PLUGINS_LOADING >= 1 && waited < 10) {
            co_await engine::WaitForSeconds(0.1);
            if (!PopupManager::ShowingPopup()) waited += 0.1;
        }
    }
    // This second is waited in every case, even when the wrappers had already reported.
    co_await engine::WaitForSeconds(1);
    PreloadCache();
}

void RunnerLaunch::Play() {
    // Without a save nothing is counted, but the start is still reported and the player moves on.
    if (::Game* game = App::Game()) game->SetGamesPlayed(game->GamesPlayed() + 1);
    Port<EventReporter>::Get().PlayStarted();
    StartRoutine(CR_GotoLibrary());
}

engine::Routine RunnerLaunch::CR_GotoLibrary() {
    // Leaves no popup or loading overlay behind: popups have to close first, then the overlay has
    // to go.
    while (PopupManager::Instance() && PopupManager::Instance()->IsShowingPopups())
        co_await engine::WaitForSeconds(0.25);
    co_await engine::WaitForSeconds(0.1);
    while (App::IsLoading()) co_await engine::WaitForSeconds(0.25);

    if (whitePanel) {
        whitePanel->Owner().SetActive(true);
        engine::tween::Tint(*whitePanel, engine::Color{1, 1, 1, 1}, 0.2f);
    }
    // Slightly longer than the 0.2 s tint, so the panel is fully white before the scene changes.
    co_await engine::WaitForSeconds(0.25);

    const std::string book = DefaultBook();
    ::Game* game = App::Game();
    if (game && game->PlayedBook(book)) {
        // The white screen covers the change: no curtain.
        engine::SceneManager::LoadScene("2_MyLibrary");
        co_return;
    }
    // Has to come first: the lines below ask for the current book without naming it.
    App::SetBook(book);
    NarrativeCanvasParams::shared = NarrativeCanvasParams::SetupFromBookEpisode(App::BookIntId(), 1);
    const LibraryData* library = App::Library();
    const auto record = library ? library->GetBook() : nullptr;
    // Without a catalogue or a record of the book, the scene "MV_Narrative" opens instead.
    ScreenLoader::Open(record ? record->GetBookScene() : std::string("MV_Narrative"), true);
}
