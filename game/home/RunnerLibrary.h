#pragma once
// RunnerLibrary: the controller of the home scene "2_MyLibrary", the book library:
//   creation  fresh book data, 60 frames a second, the white panel up
//   start     shelves one per frame, then the banner strip and the resume card; the
//             curtain lifts and the white panel fades; the start-up popups (with network,
//             once the server clock is valid) end in the new-content check; the version
//             check; the home music
//   each frame  the back key: the wardrobe or character creation takes it, a popup
//             handles it itself, else the exit popup
//   back from the background  the new-content check, at most once per 1800 s of a run
// Open is the way back from an episode.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/web/WebRequest.h"
#include "game/core/launch/Runner.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class VerticalLayoutGroup;
class GridLayoutGroup;
}  // namespace engine::ui
class BannersUI;
class LibraryFooterUI;
class LibraryGroupUI;

class RunnerLibrary : public Runner {
public:
    // ---- Play flow: the way back from an episode and the download client ----
    // The book whose preview the next home screen reopens; none for the plain home screen.
    static inline std::optional<std::string> s_openBookKey;

    // A game event waiting for a download pass; replayed when it succeeds.
    struct PendingDownloadInfo {
        std::string eventName;
        std::string eventParam;  // book key
        std::string eventData;   // episode number as text
    };
    std::optional<PendingDownloadInfo> pendingBookDownload;
    bool waitingNewBundles = false;  // a new-content pass is under way

    // The active runner when it is the home screen's, else none.
    static RunnerLibrary* GetInstance();
    // Back home after an episode of the book: its preview is remembered for reopening when
    // a further released episode exists. The curtain lifts by itself.
    static void Open(int bookId);

    void OnFinishDownload(DownloadManager::Error rr) override;

    // ---- The screen (RunnerLibraryScreen.cpp) ----
    engine::Ref<LibraryGroupUI> groupTemplate;  // copied once per shelf
    engine::Ref<engine::ui::VerticalLayoutGroup> verticalGroup;
    engine::Ref<engine::ui::Image> whitePanel;   // faded away at start
    engine::Ref<engine::GameObject> avatarRoot;  // hidden at creation
    engine::Ref<engine::ui::Image> resumeImage, resumeLogo;
    engine::Ref<engine::ui::Label> resumeText, resumeTitle, resumeTag;
    engine::Ref<engine::ui::Button> resumeButton;
    engine::Ref<LibraryFooterUI> footerUI;
    engine::Ref<engine::GameObject> floatingButtons;  // the offer, advert and wheel buttons
    // The banner strip: its grid, and the banner template inside it.
    engine::Ref<engine::ui::GridLayoutGroup> bannersGrid;
    engine::Ref<BannersUI> bannerTemplate;

    std::int64_t lastVersionCheckTS = 0;                 // Unix seconds; 0 when the runner is created
    static inline std::int64_t newBundlesLastCheck = 0;  // Unix seconds, this run; 0 at launch
    static constexpr std::int64_t kNewBundlesSpacing = 1800;
    static constexpr std::int64_t kVersionCheckSpacing = 900;
    static constexpr std::int64_t kVersionNotNowDelay = 86400;
    static constexpr double kVersionCheckTimeout = 20;

    void Reload();  // stops and restarts the shelf-building routine
    void LookForNewBundles();
    void CheckNewVersion();
    void ShowfloatingButtons();
    bool IsBlockedBack() const;
    LibraryFooterUI* FooterUI() const;
    void UpdateBanners();  // RunnerLibraryBanners.cpp
    // A successful pass while the catalogue is missing loads it and builds the shelves;
    // false when the catalogue was there (or still cannot be read).
    bool LoadMissingCatalogue();

    static void Describe(engine::ComponentType<RunnerLibrary>& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine BuildShelves();
    void BuildResumeCard();
    void StartStartupPopups();
    engine::Routine StartupPopups();
    engine::Routine VersionCheck();  // RunnerLibraryVersionCheck.cpp
    void AskForUpdate(const std::string& link);

    engine::RoutineId shelvesRoutine = 0;
    engine::SubscriptionToken serverTimeFetch = 0;
    std::shared_ptr<engine::web::Request> versionRequest;
};
