#pragma once
// The records of the story-variable store: per book ("01"), per finished episode ("003"),
// the variables that episode left behind. Plain values; the NarrativeVars component owns
// the one live tree. Keys are the book and episode numbers padded to two and three digits
// (NarrativeVarKeys); a value is null, a whole number, a text or a flag.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

using NarrativeVarValue = std::variant<std::nullptr_t, std::int64_t, std::string, bool>;

struct NarrativeVars_Episode {
    std::map<std::string, NarrativeVarValue> var;  // variable name, as handed in -> value
};

struct NarrativeVars_Season {
    std::map<std::string, NarrativeVars_Episode> episodes;  // episode key ("003") -> record

    // The episode's record; without one, an empty record that belongs to no store.
    const NarrativeVars_Episode& GetEpisode(int episode) const;
};

struct NarrativeVars_Data {
    static constexpr const char* NewGameVersion = "gameVersionTBD";

    std::string gameVersion = NewGameVersion;             // kept as read, never changed
    std::map<std::string, NarrativeVars_Season> seasons;  // book key ("01") -> record
    std::map<std::string, std::string> globals;           // never filled; kept as read

    void RemoveSeason(int book);  // a missing record is no error
};

namespace NarrativeVarKeys {

// C#-style zero padding: 1 -> "01", 3 -> "003", -1 -> "-01".
std::string Pad(int number, int digits);
inline std::string Book(int book) {
    return Pad(book, 2);
}
inline std::string Episode(int episode) {
    return Pad(episode, 3);
}

}  // namespace NarrativeVarKeys
