// RunnerLibrary: the game events of the book preview, the episode list and the reset
// popup, and the content pass that a book event waits for.
#include <algorithm>
#include <array>
#include <climits>

#include "game/core/content/DownloadManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/ui/PopupInfo.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/PopupNarrativeReset.h"
#include "game/home/RunnerLibrary.h"
#include "game/rewards/store/PopupStore.h"

namespace {

// Turns named interface events into actions on the home screen. OnGameEvent checks the name, the
// book and the asked episode, then either hands over to ActOnGameEvent at once or stores the event
// in pendingBookDownload and starts DownloadQuery, which opens a download pass with this runner as
// its client. The stored event also tells IsPackageNeededNow which packages count, and
// OnFinishDownload replays it once the book's content is present. At most one event waits at a
// time.
constexpr std::array kBookEvents = {"playNewBookGeneric", "continueBook",   "resetBook",
                                    "openPreview",        "openCharacters", "openCloset"};

bool IsBookEvent(const std::string& name) {
    return std::find(kBookEvents.begin(), kBookEvents.end(), name) != kBookEvents.end();
}

// The events that keep the overlay up while their book downloads.
bool ShowsOverlayWhileQueued(const std::string& name) {
    return name == "openCloset" || name == "openCharacters" || name == "resetBook";
}

// The episode a play event asks for: "continueBook" its number, never below 1 (episode 0
// is the debug episode); 1 for a text that is not a number and for "playNewBookGeneric".
int AskedEpisode(const std::string& eventName, const std::optional<std::string>& eventData) {
    if (eventName != "continueBook" || !eventData) return 1;
    const auto number = savevalues::ParseInteger(*eventData);
    if (!number) return 1;
    // The clamp runs on 64 bits before the cast, so a large number cannot wrap: "-3" and "0" give
    // 1, "7" gives 7, and a number too large for an int gives INT_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(*number, 1, INT_MAX));
}

}  // namespace

void RunnerLibrary::OnGameEvent(const std::string& eventName, const std::string& eventParam,
                                const std::optional<std::string>& eventData) {
    // A new event replaces the waiting one, even when its own name turns out to be unknown, so a
    // finished download cannot act on a choice the player has since left.
    pendingBookDownload.reset();
    if (eventName == "openStore") {
        App::ShowLoading(false);
        PopupStore::Show(nullptr);
        return;
    }
    if (!IsBookEvent(eventName)) return;
    LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBook(eventParam) : nullptr;
    if (eventName == "openPreview") {
        // The preview opens with the key as sent, before the null check and the download check
        // below, so it needs neither a catalogue entry nor local content. The episode is not used
        // for it.
        ActOnGameEvent(eventName, eventParam, 1);
        return;
    }
    if (!book) return;

    const bool plays = eventName == "continueBook" || eventName == "playNewBookGeneric";
    const int episode = AskedEpisode(eventName, eventData);
    if (plays) {
        App::HideLoadingFast();
        // With 5 episodes in the book, "5" passes and "6" ends here with the unreleased message,
        // before a download is considered.
        if (episode > book->episodes) {
            PopupInfo::ShowLiteral(App::T("episode") + " " + std::to_string(episode),
                                   App::T("episodeUnreleased"));
            return;
        }
    }
    if (book->CheckRequireDownload()) {
        if (!DownloadManager::Instance) {
            App::HideLoadingFast();
            PopupInfo::Show("networkError", "unableToConnect");
            if (bookPreviewCanvas) bookPreviewCanvas->Opening = false;
            return;
        }
        // Stored before the routine starts, because IsPackageNeededNow and OnFinishDownload both
        // work from this record.
        pendingBookDownload.emplace(eventName, eventParam, eventData);
        if (ShowsOverlayWhileQueued(eventName)) {
            App::ShowLoading(true);
        } else {
            App::HideLoadingFast();
        }
        StartRoutine(DownloadQuery());
        return;
    }
    ActOnGameEvent(eventName, book->key, episode);
}

void RunnerLibrary::ActOnGameEvent(const std::string& eventName, const std::string& book, int episode) {
    if (eventName == "playNewBookGeneric" || eventName == "continueBook") {
        App::ShowLoading(false);
        Play(book, episode);
    } else if (eventName == "resetBook") {
        // The overlay goes away first so that it does not cover the reset popup.
        App::HideLoadingFast();
        // The current book, not the event's: the reset popup works on App::Book().
        if (::Game* game = App::Game()) game->SetBookLast(App::Book());
        PopupNarrativeReset::Show(nullptr);
    } else if (eventName == "openPreview") {
        App::ShowLoading(false);
        if (bookPreviewCanvas) {
            bookPreviewCanvas->OpenPreview(book);
            bookPreviewCanvas->AnimateAndUpdateUI();
        }
    } else if (eventName == "openCharacters") {
        App::HideLoadingFast();
        if (bookPreviewCanvas) bookPreviewCanvas->OnOpenCharacters();
    } else if (eventName == "openCloset") {
        // The overlay stays up for the quarter second that OpenItem waits, and OpenItem takes it
        // down just before the closet opens.
        App::ShowLoading(true);
        StartRoutine(OpenItem());
    }
}

void RunnerLibrary::OnPlayNewBook(const LibraryData::Book& book) {
    // AskedEpisode answers 1 for this event name whatever the data, so a new book starts at
    // episode 1.
    OnGameEvent("playNewBookGeneric", book.key);
}

engine::Routine RunnerLibrary::OpenItem() {
    co_await engine::WaitForSeconds(0.25);
    App::HideLoadingFast();
    if (bookPreviewCanvas) bookPreviewCanvas->OnOpenCloset();
}

engine::Routine RunnerLibrary::DownloadQuery() {
    co_await engine::WaitForSeconds(0.25);
    // Checked again although OnGameEvent did so, because the manager can go away during the wait.
    // The event is dropped and the overlay lifted, or the screen would stay covered.
    if (!DownloadManager::Instance) {
        pendingBookDownload.reset();
        App::ShowLoading(false);
        co_return;
    }
    DownloadManager::Instance->Open(this, true);
}

// Both sides are lowered before comparing: a waiting event for "Marivane_1" makes names that start
// with "game/marivane_1" needed. Base packages are needed even when no event waits. An empty event
// parameter must not reach the comparison, since the bare prefix "game/" would match every package
// under it.
bool RunnerLibrary::IsPackageNeededNow(const std::string& packageName) {
    if (packageName.empty()) return false;
    const std::string name = textcase::Lower(packageName);
    if (DownloadManager::IsBasePackage(name)) return true;
    return pendingBookDownload && !pendingBookDownload->eventParam.empty() &&
           name.starts_with("game/" + textcase::Lower(pendingBookDownload->eventParam));
}

void RunnerLibrary::OnNeedsDownload(int) {
    if (!DownloadManager::Instance) return;
    App::HideLoadingFast();
    DownloadManager::Instance->DoDownload();
}

void RunnerLibrary::OnCompletedLoadPackage(const std::string&) {}

void RunnerLibrary::OnFinishDownload(DownloadManager::Error rr) {
    if (rr != DownloadManager::Error::None) {
        RefuseDownload();
        return;
    }
    // Set by LookForNewBundles. The catalogue and the language are read again before the home
    // screen is reopened, so the new screen starts from the new content. The waiting record is not
    // replayed on this path.
    if (waitingNewBundles) {
        waitingNewBundles = false;
        if (LibraryData* library = App::Library()) library->Init();
        App::LoadLanguage();
        ScreenLoader::Open("2_MyLibrary", false);
        return;
    }
    // The record is moved out before the replay because OnGameEvent takes its texts by reference
    // and begins by resetting pendingBookDownload; passing the member's own strings would leave
    // those references dangling.
    const std::optional<PendingDownloadInfo> pending = std::exchange(pendingBookDownload, std::nullopt);
    if (!pending) {
        // A pass without a waiting event may be the one BuildShelves opened for lack of a
        // catalogue, so the catalogue is tried now.
        LoadMissingCatalogue();
        return;
    }
    if (pending->eventParam.empty()) {
        OnGameEvent(pending->eventName, pending->eventParam, pending->eventData);
        return;
    }
    LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBook(pending->eventParam) : nullptr;
    // Replayed only when the book no longer asks for content. Otherwise OnGameEvent would queue it
    // again and open another pass, over and over.
    if (book && !book->CheckRequireDownload()) {
        OnGameEvent(pending->eventName, pending->eventParam, pending->eventData);
    } else {
        RefuseDownload();
    }
}

// The player was told the content could not come; a later pass must not act on the event.
void RunnerLibrary::RefuseDownload() {
    pendingBookDownload.reset();
    App::ShowLoading(false);
    if (bookPreviewCanvas) bookPreviewCanvas->Opening = false;
    PopupInfo::Show("networkError", "unableToConnect");
}
