#include "game/home/RunnerLibrary.h"

#include "engine/core/TestReset.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/hub/App.h"

static engine::TestReset reset{[] {
    RunnerLibrary::s_openBookKey.reset();
    RunnerLibrary::newBundlesLastCheck = 0;
}};

RunnerLibrary* RunnerLibrary::GetInstance() {
    return dynamic_cast<RunnerLibrary*>(App::GetRunner());
}

void RunnerLibrary::Open(int bookId) {
    LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBookByID(bookId) : nullptr;
    s_openBookKey.reset();
    if (book && !book->key.empty() && book->currentEpisode < book->episodes) s_openBookKey = book->key;
    // FIXME: an interstitial that is ready should show first; nothing loads adverts.
    ScreenLoader::Open("2_MyLibrary", false);
}
