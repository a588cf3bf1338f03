#pragma once
// PlayingEpisode: the identity of the episode the episode player is playing right now, so
// the wardrobe's options follow a running episode. The episode layer implements it.
struct NarrativeCanvasParams;

class PlayingEpisode {
public:
    virtual ~PlayingEpisode() = default;
    // The running episode player's identity; null when no episode player exists.
    virtual const NarrativeCanvasParams* Current() { return nullptr; }
};
