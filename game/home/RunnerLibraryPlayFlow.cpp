// The download client's end of a pass on the home screen.
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/hub/App.h"
#include "game/home/RunnerLibrary.h"

void RunnerLibrary::OnFinishDownload(DownloadManager::Error rr) {
    if (rr != DownloadManager::Error::None) return;
    if (waitingNewBundles) {
        waitingNewBundles = false;
        if (LibraryData* library = App::Library()) library->Init();
        App::LoadLanguage();
        ScreenLoader::Open("2_MyLibrary", false);
        return;
    }
    if (!pendingBookDownload) LoadMissingCatalogue();
}
