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
//
// The home screen's actions end up here. The book preview, the episode list and the
// narrative-reset popup send it game events (OnGameEvent); taps and notifications reach it
// as the active runner (OnClick, OnEvent). A book event whose book still lacks content
// waits in pendingBookDownload while a content pass runs with this runner as its client; a
// pass that brings the book replays it, any other ends it with the network message.
//
// Playing: episode 1 and every episode up to the highest unlocked one open at once; a
// later one costs a ticket (none taken while the unlimited window is open), and with no
// ticket the store opens and the unlock is tried again when it closes. Open is the way
// back from an episode, through an interstitial when one is ready.
//   runner->OnGameEvent("continueBook", "marivane_1", "3");
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/web/WebRequest.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/PendingDownloadInfo.h"
#include "game/core/launch/Runner.h"
#include "game/home/LibraryCharacterCard.h"

class NarrativeVarsRAM;

namespace engine::ui {
class Button;
class Image;
class Label;
class VerticalLayoutGroup;
class GridLayoutGroup;
}  // namespace engine::ui
class BannersUI;
class BookPreviewCanvasUI;
class LibraryFooterUI;
class LibraryGroupUI;
class MobilePanel;

class RunnerLibrary : public Runner {
public:
    // ---- Play flow: the way back from an episode and the download client ----
    // The book whose preview the next home screen reopens; none for the plain home screen.
    static inline std::optional<std::string> s_openBookKey;

    std::optional<PendingDownloadInfo> pendingBookDownload;
    bool waitingNewBundles = false;  // a new-content pass is under way

    // Per home-screen instance: each book's characters, built once (CalculateCharacterCards).
    std::optional<std::map<std::string, LibraryCharacterCards>> characterCards;
    engine::Ref<NarrativeVarsRAM> varsRAM;  // the story state of the last book computed

    // The active runner when it is the home screen's, else none.
    static RunnerLibrary* GetInstance();

    // "playNewBookGeneric", "continueBook" (episode text), "resetBook", "openPreview",
    // "openCharacters", "openCloset" with a book key, and "openStore"; anything else,
    // or a book the catalogue lacks, does nothing.
    void OnGameEvent(const std::string& eventName, const std::string& eventParam,
                     const std::optional<std::string>& eventData = std::nullopt);
    void OnPlayNewBook(const LibraryData::Book& book);  // "playNewBookGeneric" for the book
    // The book becomes current; a locked episode costs a ticket first.
    void Play(const std::string& book, int episode);
    // Opens the book's episode scene on that episode; the scene lifts the curtain.
    void PlayNoTicket(const std::string& book, int episode);

    // Back home after an episode of the book: its preview is remembered for reopening when
    // a further released episode exists; a ready interstitial ("endNarrative") shows first.
    static void Open(int bookId);
    // Back home from inside an episode, on the book's preview, with no advert.
    static void OpenNoAds(const std::string& bookKey, bool manualFadeOut);
    static void OnInterstitialDismiss();  // the advert ended: home
    void ShowHUB();                       // the settings button: the settings hub

    bool OnClick(const CoreEvent& event) override;
    bool OnEvent(const CoreEvent& event) override;

    // The download client of a book event's pass.
    void OnFinishDownload(DownloadManager::Error rr) override;
    void OnNeedsDownload(int kb) override;
    void OnCompletedLoadPackage(const std::string& bundleName) override;
    bool IsPackageNeededNow(const std::string& packageName) override;

    // The episode the player is on in the book; 0 when never started (episode 1, no look).
    int GetBookLastPlayedEpisode(const std::string& book) const;
    bool HasBookPlayerConfig(const std::string& book) const;
    bool IsBookFinished(const std::string& book) const;  // beyond the planned episodes
    bool IsStorePageOpen() const;                        // the preview's store page is shown

    // ---- Character cards (RunnerLibraryCards.cpp) ----
    // The book's characters from the stored story and the autosave of the playing episode,
    // once per home screen; a failure keeps what was built.
    void CalculateCharacterCards(const std::string& bookKey);
    LibraryCharacterCards GetCharacterCards(const std::string& bookKey) const;  // empty when not built

    // ---- The screen (RunnerLibraryScreen.cpp) ----
    engine::Ref<LibraryGroupUI> groupTemplate;  // copied once per shelf
    engine::Ref<engine::ui::VerticalLayoutGroup> verticalGroup;
    engine::Ref<engine::ui::Image> whitePanel;   // faded away at start
    engine::Ref<engine::GameObject> avatarRoot;  // hidden at creation
    engine::Ref<engine::ui::Image> resumeImage, resumeLogo;
    engine::Ref<engine::ui::Label> resumeText, resumeTitle, resumeTag;
    engine::Ref<engine::ui::Button> resumeButton;
    engine::Ref<LibraryFooterUI> footerUI;
    engine::Ref<BookPreviewCanvasUI> bookPreviewCanvas;
    engine::Ref<MobilePanel> mobilePanel;  // the phone panel of the preview's inbox page; none until made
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
    static void ReturnHome(int bookId);  // Open, once the rate prompt is out of the way
    void ActOnGameEvent(const std::string& eventName, const std::string& book, int episode);
    void SpendTicketAndPlay(const std::string& book, int episode, bool reportFirstTimeStep);
    void RefuseDownload();  // the overlay closed and the network message
    engine::Routine DownloadQuery();
    engine::Routine OpenItem();

    engine::Routine BuildShelves();
    void BuildResumeCard();
    void StartStartupPopups();
    void AddSpinWheelButton();  // among the floating buttons, while a spin is available
    engine::Routine StartupPopups();
    engine::Routine VersionCheck();  // RunnerLibraryVersionCheck.cpp
    void AskForUpdate(const std::string& link);

    engine::RoutineId shelvesRoutine = 0;
    engine::SubscriptionToken serverTimeFetch = 0;
    std::shared_ptr<engine::web::Request> versionRequest;
};
