#pragma once
// BookPreviewCanvasUI: the book preview of the home scene, one screen object over the
// shelves that shows one book at a time. Its season page holds the volume cover, the
// book's title and release line, the episode list by volume (BookPreviewEpisodes.cpp),
// the play and reset buttons, the chest banner, the share button and the wardrobe button.
// Beside it stand the inbox, store and characters pages, which the footer slides in; the
// inbox and store pages sit outside the preview's own object, since the footer opens them
// while no book is shown.
//
// The screen plays nothing itself: play, restart, cast and wardrobe become game events
// of the home runner (RunnerLibrary::OnGameEvent), which downloads what is missing and
// calls back (OpenPreview, OnOpenCharacters, OnOpenCloset) or starts the episode.
//   Open(key) -> "openPreview" -> OpenPreview + AnimateAndUpdateUI -> rows built a few a
//   frame -> OnFinishOpen (seen episodes recorded, Opening cleared)
// While Opening or Closing is set, Open does nothing and the footer waits.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "game/core/content/LibraryData.h"

namespace engine::ui {
class Button;
class Dropdown;
class Image;
class Label;
class ScrollView;
}  // namespace engine::ui
class EndOfDayChestBanner;
class EpisodePreview;
class LibraryFooterUI;

class BookPreviewCanvasUI : public engine::Component {
public:
    struct cacheEpisodes {
        std::string bookKey;  // the book whose rows stand in the list
    };

    static constexpr float kPageOffset = 2048;  // where a page slides in from, and out to

    static inline std::string book;  // the shown book; "" once the screen is gone

    LibraryData::BookRef currentBook;
    int currentVolume = 0;  // 0-based, the volume selected in the list

    // ---- The season page (template fields) ----
    engine::Ref<engine::ui::Image> cover;  // the volume cover
    int coverID = -99;                     // the volume index it shows; -99 before the first
    std::string coverBook;                 // the book of that cover
    engine::Ref<engine::ui::Label> seasonTitle, seasonSubtitle, playText;
    engine::Ref<engine::GameObject> newContent;  // content still to come; only ever switched on
    engine::Ref<engine::ui::Button> playButton, resetButton;
    engine::Ref<EpisodePreview> episodeTemplate;          // kept inactive
    engine::Ref<engine::GameObject> volumeTitleTemplate;  // kept inactive
    engine::Ref<engine::ui::Dropdown> volumesDropdown;
    engine::Ref<engine::ui::ScrollView> episodesScroll;  // the list; its moves drive CheckScroll
    engine::Ref<engine::GameObject> closetNewItemsMark;
    engine::Ref<engine::GameObject> closetBtt, charactersBtt;  // optional; always hidden
    engine::Ref<EndOfDayChestBanner> EOD_Banner;
    engine::Ref<engine::GameObject> shareButton;
    engine::Ref<engine::GameObject> bottomUI;  // the play and reset bar

    // ---- The home screen around it ----
    engine::Ref<LibraryFooterUI> footerUI;
    engine::Ref<engine::GameObject> libraryRoot, topUIRoot;
    std::vector<engine::Ref<engine::GameObject>> hideOnDisplay;      // home objects hidden while shown
    std::vector<engine::Ref<engine::GameObject>> hideOnDisplayPage;  // season objects hidden on other pages

    // ---- The pages: the objects switched on and off, and the roots that slide ----
    engine::Ref<engine::GameObject> questsPage, charactersPage, storePage;
    engine::Ref<engine::GameObject> seasonRoot, iboxPageRoot, charactersPageRoot, storePageRoot;
    engine::Ref<engine::GameObject> avatarRoot;  // the characters page's avatar stage

    // ---- The episode list's geometry and state ----
    engine::Ref<engine::GameObject> episodesRoot;  // vertical container of titles and rows
    engine::Ref<engine::GameObject> contentRect;   // the scrolled content, episodesRoot's parent
    float layoutSpacing = 0;
    std::vector<float> volumePositions;  // per volume: the scroll offset at which it ends
    bool scrollDragging = false;         // CheckScroll sets the selector itself
    bool coverChange = false;            // a cover fade runs
    bool doMoving = false;               // the list tweens towards a volume
    std::optional<cacheEpisodes> cacheEpisodesPreview;
    bool IsCaching = false;  // a row build runs

    bool Opening = false;
    bool Closing = false;

    // ---- Opening, paging, closing ----
    // Ignored while opening or closing, and for a key the catalogue lacks. A book whose
    // data file is not on the device first downloads through the runner.
    void Open(const std::string& bookKey);
    // The book becomes the shown one, App::Book() and the last book; nothing for an unknown key.
    void PrepareOpen(const std::string& bookKey);
    void OpenPreview(const std::string& bookKey);  // the runner's answer to "openPreview"
    void AnimateAndUpdateUI();
    void OnClickFooter(const std::string& key);
    void OnOpenCharacters();
    void OnOpenCloset();
    void AnimateRoot(const std::string& item);  // "season", "inbox", "store"
    void Close();
    void Hide();
    bool IsCharacterPageOpen() const;
    bool IsStorePageOpen() const;

    // ---- Buttons ----
    void PlayButton();
    void ShowShareReward();
    void OnEvent(const std::string& name);  // a template button's bare game event

    void UpdateStatus();
    void UpdateStatusReset();  // after a narrative reset: rows rebuilt at the next opening
    void UpdateNewMarkItems();
    static void ShowGroup(const std::vector<engine::Ref<engine::GameObject>>& items, bool mode);
    void ToggleUIVisibility(bool enabled);

    // ---- The episode list (BookPreviewEpisodes.cpp) ----
    void InitEpisodes();
    void InitVolumesDropdown();
    engine::Routine CR_LoadEpisodes();
    void ClearCache();              // forget the rows without destroying them
    void ClearCacheAndInstances();  // stop a build, destroy rows and titles, forget them
    void CheckScroll(engine::Vector2 position);
    void MoveToVolume(int volume, float seconds);
    int CountPreviousEpisodes(int volume) const;
    int GetVolumeByPosition() const;
    int GetMaxVolumeAvailable(int volume) const;
    engine::Routine CoverChange();
    engine::Routine SetupLibraryUI(int volume);
    void OnFinishOpen();

    static void Describe(engine::ComponentType<BookPreviewCanvasUI>& type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void QueryOpen(const std::string& bookKey, const std::string& key);
    void OnFinishClose();
    void StartCoverChange();
    float TitleHeight() const;
    float RowHeight() const;

    engine::SubscriptionToken resetSubscription = 0;
    engine::RoutineId loadRoutine = 0;
    engine::RoutineId coverRoutine = 0;
    engine::RoutineId setupRoutine = 0;
};
