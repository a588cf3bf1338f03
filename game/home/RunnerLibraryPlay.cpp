// RunnerLibrary: playing an episode, and the ticket a locked one costs.
#include "engine/core/Ref.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/Analytics.h"
#include "game/online/AppsFlyerWrapper.h"
#include "game/rewards/store/PopupStore.h"

void RunnerLibrary::Play(const std::string& book, int episode) {
    ::Game* game = App::Game();
    if (!game) return;
    App::SetBook(book);
    game->SetBookLast(book);
    if (episode <= 1 || episode <= game->TicketEpisodesGet(book)) {
        PlayNoTicket(book, episode);
        return;
    }
    // Even while the unlimited window is open, no ticket means the store.
    if (game->Tickets() <= 0) {
        engine::Ref<RunnerLibrary> self = this;
        PopupStore::Show([self, book, episode] {
            ::Game* game = App::Game();
            if (self && game && game->Tickets() >= 1) self->SpendTicketAndPlay(book, episode, false);
        });
        return;
    }
    SpendTicketAndPlay(book, episode, true);
}

void RunnerLibrary::SpendTicketAndPlay(const std::string& book, int episode, bool reportFirstTimeStep) {
    ::Game* game = App::Game();
    if (!game) return;
    game->TicketsAdd(-1, Analytics::ISOURCE_UNLOCKEPISODE);  // takes nothing in the unlimited window
    game->TicketEpisodesSet(book, episode);
    if (reportFirstTimeStep && game->FTUE_Landmark() == 18)
        Analytics::Send_FTUE(FTUE_Steps::STEP_019_NEXT_EPISODE);
    game->Save(false, true);
    AppsFlyerWrapper::Send_TicketSpent("unlock_episode", episode, 1);
    PlayNoTicket(book, episode);
}

void RunnerLibrary::PlayNoTicket(const std::string& book, int episode) {
    LibraryData* library = App::Library();
    const LibraryData::BookRef record = library ? library->GetBook(book) : nullptr;
    if (!record) return;
    App::SetBook(book);
    if (::Game* game = App::Game()) game->SetBookLast(book);
    NarrativeCanvas::sharedParams =
        NarrativeCanvas::NarrativeCanvasParams::SetupFromBookEpisode(book, episode);
    // The episode's end books progress and picks the way home by the episode played.
    record->currentEpisode = episode;
    ScreenLoader::Open(record->GetBookScene(), true);
}
