#pragma once
// RunnerLaunch: the controller of the launch scene "1_Launch", the first scene of every
// run. It takes the game from a cold start to its first real screen:
//   advertising service reports -> terms popup until accepted -> wait for the social,
//   backend and games-service wrappers (10 s of popup-free time at most, then 1 s) ->
//   download passes (base packages; catalogue; the default book's packages; a retry box
//   as often as needed) -> count the launch -> route: a player who has played the
//   default book goes home, a new player into its first episode behind the curtain.
// Every wait is a routine of this controller, so it ends with the scene.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "game/core/launch/Runner.h"
#include "kits/ads/AdMediation.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

class RunnerLaunch : public Runner {
public:
    // Raised once the advertising service has started, with askForTerms.
    static inline engine::Event<bool> OnTransparencyChecked;

    engine::Ref<engine::ui::Label> versionTx;
    engine::Ref<engine::GameObject> remoteConfig;  // hidden at creation
    engine::Ref<engine::ui::Image> whitePanel;     // fades to white before the scene is left
    engine::Ref<engine::GameObject> loading;       // the launch screen's own waiting indicator
    std::string pendingDownloadBookKey;            // the default book once asked for

    static inline bool PLUGINS_INITIALIZED = false;  // all three wrappers reported, for the run
    int PLUGINS_LOADING = 3;                         // wrappers yet to report
    bool assetBundlesDownloaded = false;             // the current download pass has ended
    bool askForTerms = true;                         // the scene may clear it: then the terms are never asked

    bool IOSTransparency() const { return !askForTerms; }
    // The default book; asked of the configuration once, after the catalogue is loaded.
    std::string DefaultBook();

    // The advertising service has started (its configuration is not used).
    void TransparencyChecked(const kits::AdsConfiguration& configuration);
    void PreloadCache();  // a new download pass
    void Play();          // counts the launch and routes the player

    // Download client (RunnerLaunchDownload.cpp).
    void OnFinishDownload(DownloadManager::Error rr) override;
    void OnNeedsDownload(int kb) override;
    void OnCompletedLoadPackage(const std::string& bundleName) override;
    bool IsPackageNeededNow(const std::string& packageName) override;

    static inline const std::string kRetryTitle = "Content download";
    static inline const std::string kRetryBody =
        "<size=28>Additional game data is required to continue.</size>\n"
        "<size=30>Please check your internet connection and try again.</size>";

    static void Describe(engine::ComponentType<RunnerLaunch>& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine PluginsWait(bool askForTerms);
    engine::Routine PreloadCacheCo();
    engine::Routine Retry();
    engine::Routine CR_GotoLibrary();
    void ShowLoading(bool show);
    void OnPluginReported(size_t report);
    // The stored default book is gone from a freshly downloaded catalogue: a fallback
    // replaces it. False when the catalogue has no book to fall back on.
    bool ReplaceVanishedDefaultBook();

    engine::SubscriptionToken socialConnect = 0;
    struct PluginReport {
        engine::Event<>* event;
        engine::SubscriptionToken token;
    };
    std::vector<PluginReport> pluginReports;  // the wrappers' start-up reports, until each arrives
    DownloadManager::Error lastPassError = DownloadManager::Error::None;
};
