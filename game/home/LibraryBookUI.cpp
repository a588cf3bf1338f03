#include "game/home/LibraryBookUI.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"
#include "game/core/launch/Runner.h"
#include "game/core/save/Game.h"

static const engine::ComponentRegistration<LibraryBookUI> registration("LibraryBookUI");

void LibraryBookUI::Describe(engine::ComponentType<LibraryBookUI>& type) {
    type.Field("cover", &LibraryBookUI::cover)
        .Field("newIcon", &LibraryBookUI::newIcon)
        .Field("newChaptersIcon", &LibraryBookUI::newChaptersIcon)
        .Field("progress", &LibraryBookUI::progress)
        .Field("bookKey", &LibraryBookUI::bookKey)
        .Field("tileSize", &LibraryBookUI::tileSize)
        .Method("OnClickBook", &LibraryBookUI::OnClickBook);
}

void LibraryBookUI::Setup(int size, const std::string& key) {
    tileSize = size;
    bookKey = key;
    LibraryData* library = App::Library();
    if (library && cover) {
        if (auto picture = ResourcesEx::ToPicture(library->GetCover(bookKey, tileSize)))
            cover->picture = picture;
    }
    Owner().SetActive(true);

    ::Game* game = App::Game();
    const LibraryData::BookRef book = library ? library->GetBook(bookKey) : nullptr;
    if (!game || !book) return;
    const int seen = game->SeenEpisodesGet(bookKey);
    const bool neverOpened = seen == 0;
    if (newIcon) newIcon->SetActive(neverOpened);
    if (newChaptersIcon) newChaptersIcon->SetActive(!neverOpened && seen < book->episodes);
    if (progress) {
        const int playing = game->PlayingEpisodeGet(bookKey);
        progress->maxValue = static_cast<float>(book->episodesTotal);
        progress->SetValueWithoutNotify(static_cast<float>(playing));
        progress->Owner().SetActive(playing > 1);
    }
}

void LibraryBookUI::OnClickBook() {
    AudioManager::Play("Ui_Tap_Basic");
    if (Runner* runner = App::GetRunner()) runner->OnClick(CoreEvent("clickBook", bookKey, &Owner()));
}
