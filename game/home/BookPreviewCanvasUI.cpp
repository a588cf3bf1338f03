// BookPreviewCanvasUI: opening, status, buttons, pages and closing. The episode list is in
// BookPreviewEpisodes.cpp.
#include "game/home/BookPreviewCanvasUI.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/avatars/Closet.h"
#include "game/avatars/ClosetManager.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupInfo.h"
#include "game/home/EpisodePreview.h"
#include "game/home/LibraryFooterUI.h"
#include "game/home/PopupNarrativeReset.h"
#include "game/home/RunnerLibrary.h"
#include "game/rewards/EndOfDayChestBanner.h"
#include "game/rewards/PopupShare.h"

static const engine::ComponentRegistration<BookPreviewCanvasUI> registration("BookPreviewCanvasUI");

namespace {

constexpr float kSlideSeconds = 0.25f;

// Lets the page code switch template objects without checking each one: an unset reference is
// simply skipped.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The root is first put 2048 to the right and then tweened to 0, so each call replays the whole
// slide, even for a page already in place.
void SlideIn(const engine::Ref<engine::GameObject>& root) {
    if (!root) return;
    root->Rect().anchoredPosition = {BookPreviewCanvasUI::kPageOffset, 0};
    engine::tween::MoveAnchoredX(*root, 0, kSlideSeconds).SetEase(engine::tween::Ease::OutExpo);
}

void Anchor(const engine::Ref<engine::GameObject>& root) {
    if (root) root->Rect().anchoredPosition = {0, 0};
}

// Any slide-in still running is killed first; otherwise two tweens would pull the same x in
// opposite directions.
void SlideOut(const engine::Ref<engine::GameObject>& root, float seconds) {
    if (!root) return;
    engine::tween::KillTarget(*root);
    engine::tween::MoveAnchoredX(*root, BookPreviewCanvasUI::kPageOffset, seconds)
        .SetEase(engine::tween::Ease::InCubic);
}

}  // namespace

// The strings are separate from the C++ names, so renaming a member does not rename its key.
// Running state such as currentBook, coverID and the Opening and Closing flags is left out on
// purpose of this list: it is set by the code while the screen runs.
void BookPreviewCanvasUI::Describe(engine::ComponentType<BookPreviewCanvasUI>& type) {
    type.Field("cover", &BookPreviewCanvasUI::cover)
        .Field("seasonTitle", &BookPreviewCanvasUI::seasonTitle)
        .Field("seasonSubtitle", &BookPreviewCanvasUI::seasonSubtitle)
        .Field("playText", &BookPreviewCanvasUI::playText)
        .Field("newContent", &BookPreviewCanvasUI::newContent)
        .Field("playButton", &BookPreviewCanvasUI::playButton)
        .Field("resetButton", &BookPreviewCanvasUI::resetButton)
        .Field("episodeTemplate", &BookPreviewCanvasUI::episodeTemplate)
        .Field("volumeTitleTemplate", &BookPreviewCanvasUI::volumeTitleTemplate)
        .Field("volumesDropdown", &BookPreviewCanvasUI::volumesDropdown)
        .Field("episodesScroll", &BookPreviewCanvasUI::episodesScroll)
        .Field("closetNewItemsMark", &BookPreviewCanvasUI::closetNewItemsMark)
        .Field("closetBtt", &BookPreviewCanvasUI::closetBtt)
        .Field("charactersBtt", &BookPreviewCanvasUI::charactersBtt)
        .Field("EOD_Banner", &BookPreviewCanvasUI::EOD_Banner)
        .Field("shareButton", &BookPreviewCanvasUI::shareButton)
        .Field("bottomUI", &BookPreviewCanvasUI::bottomUI)
        .Field("footerUI", &BookPreviewCanvasUI::footerUI)
        .Field("libraryRoot", &BookPreviewCanvasUI::libraryRoot)
        .Field("topUIRoot", &BookPreviewCanvasUI::topUIRoot)
        .Field("hideOnDisplay", &BookPreviewCanvasUI::hideOnDisplay)
        .Field("hideOnDisplayPage", &BookPreviewCanvasUI::hideOnDisplayPage)
        .Field("questsPage", &BookPreviewCanvasUI::questsPage)
        .Field("charactersPage", &BookPreviewCanvasUI::charactersPage)
        .Field("storePage", &BookPreviewCanvasUI::storePage)
        .Field("seasonRoot", &BookPreviewCanvasUI::seasonRoot)
        .Field("iboxPageRoot", &BookPreviewCanvasUI::iboxPageRoot)
        .Field("charactersPageRoot", &BookPreviewCanvasUI::charactersPageRoot)
        .Field("storePageRoot", &BookPreviewCanvasUI::storePageRoot)
        .Field("avatarRoot", &BookPreviewCanvasUI::avatarRoot)
        .Field("episodesRoot", &BookPreviewCanvasUI::episodesRoot)
        .Field("contentRect", &BookPreviewCanvasUI::contentRect)
        .Method("PlayButton", &BookPreviewCanvasUI::PlayButton)
        .Method("ShowShareReward", &BookPreviewCanvasUI::ShowShareReward)
        .Method("OnEvent", &BookPreviewCanvasUI::OnEvent);
}

void BookPreviewCanvasUI::Awake() {
    if (episodeTemplate) episodeTemplate->Owner().SetActive(false);
    SetActive(volumeTitleTemplate, false);
    // The callback captures this, so the token is kept for OnDestroy to end the subscription
    // before the object goes.
    resetSubscription = PopupNarrativeReset::OnReset.Subscribe([this] { UpdateStatusReset(); });
    SetActive(questsPage, false);
    if (resetButton) {
        // Handlers already on the button are dropped, so one tap raises a single reset event.
        resetButton->onClick.Clear();
        // The book is looked up at the tap, not here, so this one handler serves whichever book is
        // shown later.
        resetButton->onClick.Subscribe([this] {
            RunnerLibrary* runner = RunnerLibrary::GetInstance();
            if (runner && currentBook && !currentBook->key.empty())
                runner->OnGameEvent("resetBook", currentBook->key);
        });
    }
    if (episodesScroll) {
        episodesScroll->onValueChanged.Subscribe([this](engine::Vector2 position) { CheckScroll(position); });
    }
}

void BookPreviewCanvasUI::OnDestroy() {
    PopupNarrativeReset::OnReset.Unsubscribe(std::exchange(resetSubscription, 0));
    // book is static and outlives this object; left filled, it would name a book as shown after
    // the screen is gone.
    book.clear();
}

// ---- Opening ----

void BookPreviewCanvasUI::Open(const std::string& bookKey) {
    // A second call during an opening or a closing would restart the list under the running one.
    // Opening is set below and normally cleared by OnFinishOpen, at the end of the list routine.
    if (Opening || Closing) return;
    LibraryData* library = App::Library();
    if (!library || !library->GetBook(bookKey)) return;
    PrepareOpen(bookKey);
    Opening = true;
    RunnerLibrary* runner = RunnerLibrary::GetInstance();
    // With the book's data at hand the runner is asked straight away and answers through
    // OpenPreview; otherwise the same event is parked with the download.
    if (library->GetBookInfo(bookKey, false)) {
        if (runner) runner->OnGameEvent("openPreview", bookKey);
        return;
    }
    if (!runner) return;
    // Without a downloader the book cannot come: as the runner does for its own events.
    if (!DownloadManager::Instance) {
        App::HideLoadingFast();
        PopupInfo::Show("networkError", "unableToConnect");
        Opening = false;
        return;
    }
    // Recorded before the downloader opens, so the runner already holds the event and book to
    // resume with, whenever the download ends.
    runner->pendingBookDownload = PendingDownloadInfo{"openPreview", bookKey, bookKey};
    App::ShowLoading(true);
    DownloadManager::Instance->Open(runner, true);
}

// Sets the four places that name the book together: the static key, the record, App's current book
// and the saved last book. Code here reads sometimes one and sometimes another, so they should
// change as a group.
void BookPreviewCanvasUI::PrepareOpen(const std::string& bookKey) {
    LibraryData* library = App::Library();
    const LibraryData::BookRef record = library ? library->GetBook(bookKey) : nullptr;
    if (!record) return;  // App::Book() and the last book keep naming a real book
    book = bookKey;
    currentBook = record;
    App::SetBook(bookKey);
    if (::Game* game = App::Game()) game->SetBookLast(bookKey);
    // A non-null record implies a non-null library, so library needs no second check here.
    if (playButton) playButton->Owner().SetActive(!library->IsBookCompleted(bookKey));
}

// Fills the page once the book's data is there. InitEpisodes goes first because it resets the
// scroll and fade flags and starts the row build; InitVolumesDropdown then fills the selector and
// moves the list to the reader's volume.
void BookPreviewCanvasUI::OpenPreview(const std::string& bookKey) {
    if (EOD_Banner) EOD_Banner->SetBook(bookKey);
    ::Game* game = App::Game();
    SetActive(shareButton, game && game->canShowSharedAppReward());
    Owner().SetActive(true);
    InitEpisodes();
    InitVolumesDropdown();
    if (RunnerLibrary* runner = RunnerLibrary::GetInstance()) runner->CalculateCharacterCards(bookKey);
    ShowGroup(hideOnDisplayPage, true);
    UpdateNewMarkItems();
}

void BookPreviewCanvasUI::AnimateAndUpdateUI() {
    AnimateRoot("season");
    if (footerUI) footerUI->DoTransition("season");
}

// ---- Status and buttons ----

void BookPreviewCanvasUI::UpdateStatus() {
    RunnerLibrary* runner = RunnerLibrary::GetInstance();
    ::Game* game = App::Game();
    if (!currentBook || !runner || !game) return;
    const std::string& key = currentBook->key;
    const int last = runner->GetBookLastPlayedEpisode(key);
    std::string caption;
    if (last <= 0) {
        caption = "playBook";
    } else if (!runner->IsBookFinished(key)) {
        caption = "continueBook";
    } else if (currentBook->IsFullyReleased()) {
        caption = "resetBook";
    } else {
        // The reader has finished what is out but more is to come: the caption stays empty, so the
        // text on the button is left as it was.
        SetActive(newContent, true);
    }
    if (!caption.empty() && playText) playText->SetText(App::T(caption));
    // Restarting is offered from the second episode on: a playing episode of 1 hides the button, 2
    // shows it.
    if (resetButton) resetButton->Owner().SetActive(game->PlayingEpisodeGet(key) > 1);
}

// Progress decides which rows can be tapped, so the old rows are destroyed rather than reused;
// with the cache record gone, the next InitEpisodes builds new ones.
void BookPreviewCanvasUI::UpdateStatusReset() {
    ClearCacheAndInstances();
    UpdateStatus();
}

// Does what the caption from UpdateStatus promises: starts a new book, continues at the last
// played episode, or asks for a reset. For a finished book with episodes still to come, a tap
// starts nothing.
void BookPreviewCanvasUI::PlayButton() {
    RunnerLibrary* runner = RunnerLibrary::GetInstance();
    LibraryData* library = App::Library();
    if (!currentBook || !runner || !library) return;
    // Taken as a copy, so the key stays valid even if handling the event makes currentBook point
    // to another record.
    const std::string key = currentBook->key;
    const int last = runner->GetBookLastPlayedEpisode(key);
    if (const LibraryData::BookRef current = library->GetBook(App::Book())) current->currentEpisode = last;
    if (last <= 0) {
        runner->OnPlayNewBook(*currentBook);
    } else if (runner->IsBookFinished(key)) {
        if (currentBook->IsFullyReleased()) runner->OnGameEvent("resetBook", key);
    } else {
        runner->OnGameEvent("continueBook", key, std::to_string(last));
    }
}

void BookPreviewCanvasUI::ShowShareReward() {
    ::Game* game = App::Game();
    // Asked again at the tap, since the button's visibility was settled back in OpenPreview and
    // the reward may have been used up since.
    if (!game || !game->canShowSharedAppReward()) return;
    AudioManager::Play("Ui_Tap_Basic");
    PopupShare::Show(nullptr);
}

void BookPreviewCanvasUI::OnEvent(const std::string& name) {
    if (RunnerLibrary* runner = RunnerLibrary::GetInstance()) runner->OnGameEvent(name, "");
}

void BookPreviewCanvasUI::QueryOpen(const std::string& bookKey, const std::string& key) {
    if (RunnerLibrary* runner = RunnerLibrary::GetInstance()) runner->OnGameEvent(key, bookKey);
}

void BookPreviewCanvasUI::UpdateNewMarkItems() {
    if (closetNewItemsMark) {
        const bool marked = Closet::HasNewItems() > 0;
        closetNewItemsMark->SetActive(marked);
        if (marked) {
            // The mark starts at nothing and grows after 0.25 s, the length of the page's slide,
            // so it pops in once the page has arrived.
            closetNewItemsMark->Rect().localScale = {0, 0, 0};
            engine::tween::Scale(*closetNewItemsMark, 1, 0.3f)
                .SetDelay(0.25f)
                .SetEase(engine::tween::Ease::InOutExpo);
        }
    }
    SetActive(closetBtt, false);
    SetActive(charactersBtt, false);
}

void BookPreviewCanvasUI::ShowGroup(const std::vector<engine::Ref<engine::GameObject>>& items, bool mode) {
    for (const engine::Ref<engine::GameObject>& item : items) SetActive(item, mode);
}

void BookPreviewCanvasUI::ToggleUIVisibility(bool enabled) {
    SetActive(libraryRoot, enabled);
    if (footerUI) footerUI->Owner().SetActive(enabled);
    SetActive(topUIRoot, enabled);
}

// ---- Pages ----

void BookPreviewCanvasUI::AnimateRoot(const std::string& item) {
    if (item == "season") {
        SlideIn(seasonRoot);
        Anchor(iboxPageRoot);
        Anchor(storePageRoot);
        Anchor(charactersPageRoot);
        UpdateNewMarkItems();
    } else if (item == "inbox") {
        SlideIn(iboxPageRoot);
        Anchor(seasonRoot);
        Anchor(storePageRoot);
        Anchor(charactersPageRoot);
    } else if (item == "store") {
        SlideIn(storePageRoot);
        Anchor(iboxPageRoot);
        Anchor(seasonRoot);
        Anchor(charactersPageRoot);
    }
}

// Switches pages by the footer's key. The bottom bar comes back first, even for an empty key,
// because OnOpenCharacters hides it. Each page branch names all the page objects, so the result
// does not depend on which page was open before.
void BookPreviewCanvasUI::OnClickFooter(const std::string& key) {
    SetActive(bottomUI, true);
    if (key.empty()) return;
    if (key == "season") {
        // The static key is empty until a book has been prepared; the saved last book then stands
        // in. Open checks the key against the catalogue, so an empty or unknown one opens nothing.
        std::string shown = book;
        if (shown.empty() && App::Game()) shown = App::Game()->BookLast();
        Open(shown);
        SetActive(seasonRoot, true);
        SetActive(questsPage, false);
        SetActive(charactersPage, false);
        SetActive(storePage, false);
        SetActive(avatarRoot, false);
        ShowGroup(hideOnDisplayPage, true);
    } else if (key == "inbox") {
        SetActive(charactersPage, false);
        SetActive(seasonRoot, false);
        SetActive(avatarRoot, false);
        SetActive(storePage, false);
        SetActive(questsPage, true);
        ShowGroup(hideOnDisplayPage, false);
    } else if (key == "store") {
        SetActive(questsPage, false);
        SetActive(charactersPage, false);
        SetActive(avatarRoot, false);
        SetActive(storePage, true);
        ShowGroup(hideOnDisplayPage, false);
        SetActive(seasonRoot, false);
    } else if (key == "home") {
        // Leaving waits for the opening to end, as the list routine would otherwise go on to hide
        // the home objects that Close has just shown.
        if (!Opening) Close();
    } else if (key == "openCharacters" || key == "openCloset" || key == "resetBook") {
        // These need the runner, which may have to download first; it calls back into
        // OnOpenCharacters or OnOpenCloset.
        QueryOpen(App::Book(), key);
    }
}

void BookPreviewCanvasUI::OnOpenCharacters() {
    SetActive(questsPage, false);
    SetActive(storePage, false);
    SetActive(avatarRoot, true);
    SetActive(charactersPage, true);
    SetActive(bottomUI, false);
    ShowGroup(hideOnDisplayPage, false);
}

void BookPreviewCanvasUI::OnOpenCloset() {
    if (currentBook && currentBook->key != App::Book()) {
        PrepareOpen(App::Book());
        return;
    }
    SetActive(questsPage, false);
    SetActive(charactersPage, false);
    SetActive(storePage, false);
    SetActive(avatarRoot, false);
    // The fade goes up before the page's parts are hidden, and each way out below has to stop it.
    TransitionFX::Start(1);
    ShowGroup(hideOnDisplayPage, false);
    // A half-built list cannot be kept: its cache record already names the book, so a later
    // opening would take the partial rows for complete ones.
    if (IsCaching) ClearCacheAndInstances();
    const engine::Ref<BookPreviewCanvasUI> self(this);
    // Shared with the callback, which sets it when the wardrobe opens; the check after Show reads
    // the same flag to tell whether that happened.
    auto opened = std::make_shared<bool>(false);
    ClosetManager::Show(
        App::Book(),
        [self, opened] {
            *opened = true;
            TransitionFX::Stop();
            if (!self) return;
            // The preview closes underneath the wardrobe, and only then are the shelves, footer
            // and top bar hidden, since Close itself shows home objects again.
            self->Close();
            self->ToggleUIVisibility(false);
        },
        [self](engine::GameObject& wardrobe) {
            TransitionFX::Stop();
            if (self) {
                // Both flags are cleared by hand, as Open ignores the call while either is set. A
                // build stopped on the way into the wardrobe never reached OnFinishOpen, which
                // would have cleared Opening.
                self->Closing = false;
                self->Opening = false;
                self->ToggleUIVisibility(true);
                self->AnimateAndUpdateUI();
                self->Open(App::Book());
            }
            engine::Destroy(&wardrobe);
        },
        true);
    // A book without a wardrobe opens nothing: the fade must not stay up over the page.
    if (!*opened) {
        TransitionFX::Stop();
        ShowGroup(hideOnDisplayPage, true);
    }
}

bool BookPreviewCanvasUI::IsCharacterPageOpen() const {
    return charactersPage && charactersPage->ActiveInHierarchy();
}

bool BookPreviewCanvasUI::IsStorePageOpen() const {
    return storePage && storePage->ActiveInHierarchy();
}

// ---- Closing ----

void BookPreviewCanvasUI::Close() {
    // From the characters page, closing goes one step back to the season page instead of leaving
    // the preview.
    if (IsCharacterPageOpen()) {
        OnClickFooter("season");
        return;
    }
    if (Closing) return;
    Closing = true;
    // The home objects return before the slide starts, so they are already there as the pages move
    // away.
    ShowGroup(hideOnDisplay, true);
    SlideOut(seasonRoot, kSlideSeconds);
    SlideOut(iboxPageRoot, kSlideSeconds);
    SlideOut(storePageRoot, kSlideSeconds);
    SlideOut(charactersPageRoot, kSlideSeconds / 2);
    SetActive(avatarRoot, false);
    // The slides last 0.25 s at most, so 0.3 s lets them finish before Hide switches the object
    // off.
    Invoke([this] { OnFinishClose(); }, 0.3f);
}

void BookPreviewCanvasUI::OnFinishClose() {
    Hide();
}

void BookPreviewCanvasUI::Hide() {
    Owner().SetActive(false);
    SetActive(questsPage, false);
    SetActive(charactersPage, false);
    SetActive(storePage, false);
    if (RunnerLibrary* runner = RunnerLibrary::GetInstance()) runner->ShowfloatingButtons();
    // Cleared last, so Open stays blocked until the screen is fully put away.
    Closing = false;
}
