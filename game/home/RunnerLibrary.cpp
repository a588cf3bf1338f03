/*
 * Brings the player back to the home scene and answers the taps and notifications that reach it
 * there. Open leads to ReturnHome, which records the preview to reopen in s_openBookKey, then
 * either loads the scene or shows an interstitial whose dismissal loads it. OnClick and OnEvent
 * pass work to whichever interface parts are present, and the queries at the end work out a book's
 * progress from the save and the catalogue.
 */
#include "game/home/RunnerLibrary.h"

#include "engine/core/TestReset.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/LibraryFooterUI.h"
#include "game/home/PopupHUB.h"
#include "game/home/PopupRateUs.h"
#include "game/online/AdsManager.h"
#include "game/rewards/MobilePanel.h"
#include "game/rewards/store/PopupStore.h"

namespace {

constexpr const char* kHomeScene = "2_MyLibrary";

engine::SubscriptionToken interstitialDismissed = 0;  // OnInterstitialDismiss, while held

}  // namespace

static engine::TestReset reset{[] {
    RunnerLibrary::s_openBookKey.reset();
    RunnerLibrary::newBundlesLastCheck = 0;
    interstitialDismissed = 0;
}};

RunnerLibrary* RunnerLibrary::GetInstance() {
    return dynamic_cast<RunnerLibrary*>(App::GetRunner());
}

void RunnerLibrary::Open(int bookId) {
    // When the prompt is shown, the trip home waits for its onHide; when it cannot be created,
    // Show gives null and the trip goes ahead at once.
    if (PopupRateUs::ShouldBeShown() && PopupRateUs::Show([bookId] { ReturnHome(bookId); })) return;
    ReturnHome(bookId);
}

void RunnerLibrary::ReturnHome(int bookId) {
    LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBookByID(bookId) : nullptr;
    // Cleared first, so a key left from an earlier return cannot reopen the wrong preview. With 10
    // episodes, currentEpisode 9 sets the key again and 10 leaves it empty.
    s_openBookKey.reset();
    if (book && !book->key.empty() && book->currentEpisode < book->episodes) s_openBookKey = book->key;
    AdsManager* ads = App::Ads();
    if (!ads || !ads->IsInterstitialReady()) {
        ScreenLoader::Open(kHomeScene, false);
        return;
    }
    // Held once, however many episodes end in this run.
    ads->OnInterstitialDismiss.Unsubscribe(interstitialDismissed);
    // Subscribed before the advert is shown, so even an immediate dismissal finds its handler.
    interstitialDismissed = ads->OnInterstitialDismiss.Subscribe(&RunnerLibrary::OnInterstitialDismiss);
    ads->ShowInterstitial("endNarrative");
}

void RunnerLibrary::OnInterstitialDismiss() {
    // Released before going home, so a later advert's dismissal does not open the home scene
    // again.
    if (AdsManager* ads = App::Ads()) ads->OnInterstitialDismiss.Unsubscribe(interstitialDismissed);
    interstitialDismissed = 0;
    ScreenLoader::Open(kHomeScene, false);
}

void RunnerLibrary::OpenNoAds(const std::string& bookKey, bool manualFadeOut) {
    s_openBookKey = bookKey;
    ScreenLoader::Open(kHomeScene, manualFadeOut);
}

void RunnerLibrary::ShowHUB() {
    AudioManager::Play("Ui_Tap_Basic");
    PopupHUB::Show({});
}

bool RunnerLibrary::OnClick(const CoreEvent& event) {
    if (event.eventName == "clickFooter") {
        if (bookPreviewCanvas) bookPreviewCanvas->OnClickFooter(event.eventCode);
    } else if (event.eventName == "clickBook") {
        // Tested before the floating buttons are hidden, so a tap on a closing preview changes
        // nothing.
        if (bookPreviewCanvas && bookPreviewCanvas->Closing) return true;
        if (floatingButtons) floatingButtons->SetActive(false);
        if (bookPreviewCanvas) {
            bookPreviewCanvas->Open(event.eventCode);
            bookPreviewCanvas->AnimateAndUpdateUI();
        }
    } else if (event.eventName == "clickBanner") {
        if (floatingButtons) floatingButtons->SetActive(false);
        if (bookPreviewCanvas) bookPreviewCanvas->Open(event.eventCode);
    }
    return true;
}

bool RunnerLibrary::OnEvent(const CoreEvent& event) {
    if (event.eventName == "showStore") PopupStore::Show(nullptr);
    if (event.eventName == "questClaimed" || event.eventName == "updateBadges") {
        if (footerUI) footerUI->RefreshBadges(true);
    }
    if (event.eventName == "questProgress_daily") return !mobilePanel || mobilePanel->UpdateItem(event);
    return true;
}

int RunnerLibrary::GetBookLastPlayedEpisode(const std::string& book) const {
    ::Game* game = App::Game();
    const int episode = game ? game->PlayingEpisodeGet(book) : 1;
    // Episode 1 is ambiguous, so the player config decides: 1 without a config becomes 0, 1 with
    // one stays 1, and 3 stays 3 either way.
    return episode == 1 && !HasBookPlayerConfig(book) ? 0 : episode;
}

bool RunnerLibrary::HasBookPlayerConfig(const std::string& book) const {
    ::Game* game = App::Game();
    return game && !game->PlayerConfigGet(book).empty();
}

bool RunnerLibrary::IsBookFinished(const std::string& book) const {
    LibraryData* library = App::Library();
    const LibraryData::BookRef record = library ? library->GetBook(book) : nullptr;
    // Finished means past the last planned episode: with episodesTotal 12, being on 12 is not
    // enough and 13 is. A book the catalogue lacks is never finished.
    return record && record->episodesTotal < GetBookLastPlayedEpisode(book);
}

bool RunnerLibrary::IsStorePageOpen() const {
    return PopupStore::IsPageOpen();
}
