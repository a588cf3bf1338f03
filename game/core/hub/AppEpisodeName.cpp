// App: the name of the playing episode that analytics attach to their events.
#include <cstdio>

#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

// Falls back in steps. Without a save, catalogue or known book the name is all zeros; with a known
// book but no usable episode or volume, the book's number still shows.
std::string App::GetEpisodeName() {
    ::Game* game = Game();
    LibraryData* catalogue = Library();
    if (!game || !catalogue) return "S00_V00_E00";
    const std::string bookKey = game->BookLast();
    const LibraryData::BookRef book = catalogue->GetBook(bookKey);
    if (!book) return "S00_V00_E00";

    char name[48];
    const LibraryData::BookEpisode* episode = book->GetEpisodeInfo(game->PlayingEpisodeGet(bookKey));
    if (!episode || !episode->volume) {
        std::snprintf(name, sizeof name, "S%02d_V00_E00", book->GetID());
    } else {
        // volumeEpisodeID is raised by one: book 7, volume 2 and volumeEpisodeID 4 give
        // "S07_V02_E05".
        std::snprintf(name, sizeof name, "S%02d_V%02d_E%02d", book->GetID(), episode->volume->ID,
                      episode->volumeEpisodeID + 1);
    }
    return name;
}
