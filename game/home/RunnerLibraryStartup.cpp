// The home screen's start-up popups and the check for new downloadable content.
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "game/avatars/ClosetManager.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/RunnerLibrary.h"
#include "game/rewards/PopupSeasonalGift.h"
#include "game/rewards/SeasonalGift.h"
#include "game/rewards/store/SpecialOffer.h"
#include "game/rewards/store/SpinWheel.h"

// Adds the floating buttons, offers a waiting seasonal gift and asks for new downloadable content.
// StartupPopups runs these steps after a short delay, and LookForNewBundles is also called when
// the game returns from the background. A player who accepts new content sets waitingNewBundles
// and opens a download pass, whose end reopens the home screen.
void RunnerLibrary::AddSpinWheelButton() {
    if (!floatingButtons || !SpinWheel::IsAvailable()) return;
    if (const auto button = engine::Resources::Load<engine::Template>("Popups/SpinWheelButton"))
        engine::Instantiate(*button, floatingButtons.Get());
}

void RunnerLibrary::StartStartupPopups() {
    StartRoutine(StartupPopups());
}

engine::Routine RunnerLibrary::StartupPopups() {
    co_await engine::WaitForSeconds(0.75);
    co_await engine::WaitForSeconds(0.75);
    if (SpecialOffer::IsActive() && floatingButtons) {
        if (const auto button = engine::Resources::Load<engine::Template>("Popups/SpecialOfferButton"))
            engine::Instantiate(*button, floatingButtons.Get());
    }
    // The gift stays unclaimed and is not shown if another popup is already up after the one and a
    // half seconds of waiting.
    if (SeasonalGift::AnyToBeClaimed() && !PopupManager::ShowingPopup()) PopupSeasonalGift::Show({});
    LookForNewBundles();
}

void RunnerLibrary::LookForNewBundles() {
    if (!DownloadManager::Instance) return;
    // The check waits, without counting, until the player is back on the bare home screen.
    if (PopupManager::ShowingPopup() || ClosetManager::IsOpen()) return;
    if (bookPreviewCanvas && bookPreviewCanvas->IsCharacterPageOpen()) return;
    const std::int64_t now = NetworkTime::NowTS();
    if (now - newBundlesLastCheck < kNewBundlesSpacing) return;
    // Stamped before the answer arrives, so leaving and returning while the request runs does not
    // send a second one.
    newBundlesLastCheck = now;
    DownloadManager::Instance->LookForNewBundles([self = engine::Ref(this)](bool newer) {
        // The answer can come after the screen is gone or another popup has opened. It is then
        // dropped, and the next question waits for the full spacing again.
        if (!self || !newer || PopupManager::ShowingPopup()) return;
        PopupInfo::Show("new_content_title", "new_content_body", [self] {
            if (!self || !DownloadManager::Instance) return;
            std::string book = engine::prefs::Shared().GetString("TAVO2_Last_Played_Book");
            if (book.empty() && App::Game()) book = App::Game()->BookLast();
            // The empty event name matches no book event, so this record has nothing to replay;
            // its book key only makes that book's packages count as needed in IsPackageNeededNow.
            self->pendingBookDownload = PendingDownloadInfo{"", book, ""};
            // Set before the pass opens, because OnFinishDownload reads it to choose between
            // reopening the screen and handling an event.
            self->waitingNewBundles = true;
            DownloadManager::Instance->Open(self.Get(), false);
        });
    });
}
