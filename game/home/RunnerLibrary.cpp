#include "game/home/RunnerLibrary.h"

#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<RunnerLibrary> registration("RunnerLibrary");
static engine::TestReset reset{[] { RunnerLibrary::s_openBookKey.reset(); }};

void RunnerLibrary::Describe(engine::ComponentType<RunnerLibrary>& type) {
    type.Inherit<Runner>();
}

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

void RunnerLibrary::Start() {
    Runner::Start();
    if (const ScreenLoader* curtain = ScreenLoader::IsOpen(); curtain && curtain->manualFadeOut) {
        ScreenLoader::FadeOut();
    }
}
