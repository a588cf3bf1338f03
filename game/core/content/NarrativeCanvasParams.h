#pragma once
// NarrativeCanvasParams: which episode an episode scene plays, a value record built from
// the catalogue. The launch flow, the home screen and the debug tools fill the shared
// identity before they open the scene; the episode player reads it as
// NarrativeCanvas::sharedParams (the same object).
//   NarrativeCanvas::sharedParams = NarrativeCanvasParams::SetupFromBookEpisode("marivane_1", 3);
#include <string>
#include <string_view>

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

    static NarrativeCanvasParams shared;  // the identity the next episode scene plays
};
