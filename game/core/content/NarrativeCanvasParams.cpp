// The episode identity, from the catalogue and the A/B tests.
#include "game/core/content/NarrativeCanvasParams.h"

#include "engine/core/TestReset.h"
#include "game/core/config/ABTests.h"
#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"

NarrativeCanvasParams NarrativeCanvasParams::shared;

// Assigning a fresh record clears the identity along with its QA flag.
static engine::TestReset reset{[] { NarrativeCanvasParams::shared = {}; }};

// Returns a new record and leaves shared alone, so callers must store it themselves. For a book
// not in the catalogue the two IDs, the 20-episode grouping and the variant are still filled in,
// while the key stays empty.
NarrativeCanvasParams NarrativeCanvasParams::SetupFromBookEpisode(int bookID, int episodeID) {
    LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBookByID(bookID) : nullptr;
    NarrativeCanvasParams params;
    params.bookID = bookID;
    params.bookKey = book ? book->key : "";
    params.episodeID = episodeID;
    params.volumeID = App::GetDayFromGameLevel(episodeID);
    params.volumeEID = App::GetDayLevelFromGameLevel(episodeID);
    params.variant = ABTests::AB_Narrative(bookID, episodeID);
    if (book) {
        if (const LibraryData::BookEpisode* info = book->GetEpisodeInfo(episodeID); info && info->volume) {
            params.volumeIDSR2 = info->volume->ID;
            // volumeEpisodeID counts from 0. With volumes of 3 and 2 episodes, episode 5 gives
            // volumeIDSR2 2 and episodeInVol 2.
            params.episodeInVol = info->volumeEpisodeID + 1;
        }
    }
    return params;
}

NarrativeCanvasParams NarrativeCanvasParams::SetupFromBookEpisode(std::string_view bookKey, int episodeID) {
    LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBook(bookKey) : nullptr;
    if (!book) return {};
    // The key is reduced to its number here, and the book is looked up again by that number.
    return SetupFromBookEpisode(book->GetID(), episodeID);
}
