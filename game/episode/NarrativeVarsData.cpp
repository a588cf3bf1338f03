/*
 * Finds, removes and names the store's records by zero-padded text keys, which Pad builds from the
 * numbers.
 */
#include "game/episode/NarrativeVarsData.h"

#include <cstdlib>

const NarrativeVars_Episode& NarrativeVars_Season::GetEpisode(int episode) const {
    // Static and shared, so the returned reference outlives the call.
    static const NarrativeVars_Episode none;
    const auto it = episodes.find(NarrativeVarKeys::Episode(episode));
    return it == episodes.end() ? none : it->second;
}

void NarrativeVars_Data::RemoveSeason(int book) {
    seasons.erase(NarrativeVarKeys::Book(book));
}

std::string NarrativeVarKeys::Pad(int number, int digits) {
    // Widened first, because the magnitude of INT_MIN does not fit an int.
    std::string magnitude = std::to_string(std::abs(static_cast<long long>(number)));
    if (magnitude.size() < static_cast<std::size_t>(digits))
        magnitude.insert(0, digits - magnitude.size(), '0');
    return number < 0 ? "-" + magnitude : magnitude;
}
