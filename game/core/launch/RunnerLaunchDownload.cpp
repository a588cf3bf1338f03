// The launch's download passes: the base packages, then the catalogue, then the default
// book's packages, with a retry box whenever something is still missing.
#include "engine/log/Log.h"
#include "game/core/config/Config.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/ui/PopupInfo.h"

void RunnerLaunch::OnFinishDownload(DownloadManager::Error rr) {
    lastPassError = rr;
    assetBundlesDownloaded = true;
}

void RunnerLaunch::OnNeedsDownload(int) {
    DownloadManager::Get().DoDownload();
}

void RunnerLaunch::OnCompletedLoadPackage(const std::string&) {}

bool RunnerLaunch::IsPackageNeededNow(const std::string& packageName) {
    if (packageName.empty()) return false;
    if (DownloadManager::IsBasePackage(packageName)) return true;
    const LibraryData* library = App::Library();
    if (!library || !library->Initialized) return false;
    const std::string book = DefaultBook();
    return !book.empty() && packageName.starts_with("game/" + book);
}

std::string RunnerLaunch::DefaultBook() {
    if (pendingDownloadBookKey.empty()) pendingDownloadBookKey = Config::DefaultBook();
    return pendingDownloadBookKey;
}

void RunnerLaunch::PreloadCache() {
    assetBundlesDownloaded = false;
    StartRoutine(PreloadCacheCo());
}

engine::Routine RunnerLaunch::PreloadCacheCo() {
    for (;;) {
        assetBundlesDownloaded = false;
        lastPassError = DownloadManager::Error::UnableToDownload;
        // Passes are serial: one of another client ends first.
        while (!DownloadManager::Get().Open(this, false)) co_await engine::WaitForSeconds(0.1);
        while (!assetBundlesDownloaded) co_await engine::WaitForSeconds(0.1);

        LibraryData* library = App::Library();
        if (!library) break;
        if (!library->Initialized || !library->GetFileInfo()) {
            if (!library->Init()) break;
            continue;  // now the default book's packages count as needed too
        }
        const auto book = library->GetBook(DefaultBook());
        if (!book && ReplaceVanishedDefaultBook()) continue;
        if (!book || book->CheckRequireDownload()) break;

        App::LoadLanguage();  // a downloaded text table replaces the built-in one
        Play();
        co_return;
    }
    co_await Retry();
}

bool RunnerLaunch::ReplaceVanishedDefaultBook() {
    // Only a catalogue that a successful pass brought counts: offline, the built-in one
    // may simply not know the player's book yet, and their choice must stay.
    const LibraryData* library = App::Library();
    if (lastPassError != DownloadManager::Error::None || !ResourcesEx::IsFromPackage("books/myLibrary"))
        return false;
    const std::string fallback = library->FirstReleasedBook(Config::kFallbackBook);
    if (fallback.empty() || fallback == pendingDownloadBookKey) return false;
    engine::log::Info("the default book \"" + pendingDownloadBookKey + "\" left the catalogue; now \"" +
                      fallback + "\"");
    Config::ReplaceDefaultBook(fallback);
    pendingDownloadBookKey.clear();
    return true;
}

engine::Routine RunnerLaunch::Retry() {
    if (LibraryData* library = App::Library()) library->Unload();
    DownloadManager::Get().Unload();
    ResourcesEx::Reset();
    co_await engine::WaitForSecondsRealtime(2);
    PopupInfo::ShowLiteral(kRetryTitle, kRetryBody, [self = engine::Ref(this)] {
        if (self) self->PreloadCache();
    });
}
