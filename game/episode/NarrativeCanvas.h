#pragma once
// NarrativeCanvas: the episode player's central component. So far it holds the episode
// identity: NarrativeCanvasParams says which episode an episode scene plays, and
// sharedParams is the one the next episode scene reads, kept across scene changes. Callers
// fill it before opening the scene:
//   NarrativeCanvas::sharedParams =
//   NarrativeCanvas::NarrativeCanvasParams::SetupFromBookEpisode("marivane_1", 3);
// Other code builds local copies the same way. Main thread only.
#include <string>
#include <string_view>

class NarrativeCanvas {
public:
    // A value record: copied on assignment.
    struct NarrativeCanvasParams {
        int bookID = 0;  // the number after "_" in the book key; 0 = no identity set
        std::string bookKey;
        int episodeID = 0;     // within the whole book, from 1
        int volumeID = 0;      // fixed grouping of 20 episodes: App::GetDayFromGameLevel(episodeID)
        int volumeIDSR2 = 0;   // ID of the catalogue volume holding the episode; 0 when unknown
        int volumeEID = 0;     // App::GetDayLevelFromGameLevel(episodeID)
        int episodeInVol = 0;  // position in that catalogue volume, from 1; 0 when unknown
        bool qaMode = false;   // a test run: no progress bookkeeping
        std::string variant;   // the script's A/B variant; "" when none

        // The identity of the book's episode; the book's key, volume and position from the
        // catalogue, the variant from the A/B tests. QA mode is off.
        static NarrativeCanvasParams SetupFromBookEpisode(int bookID, int episodeID);
        // The same for a book named by key; a key the catalogue lacks gives no identity.
        static NarrativeCanvasParams SetupFromBookEpisode(std::string_view bookKey, int episodeID);
        void SetQA_Mode() { qaMode = true; }
    };

    static NarrativeCanvasParams sharedParams;  // the identity the next episode scene plays
    static void CleanInstance();                // sharedParams back to no identity
};
