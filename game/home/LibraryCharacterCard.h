#pragma once
// LibraryCharacterCard: what the characters page shows of one cast member of a book: the
// card the story revealed and the member's story state then (affinity, couple).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/cast/BookCharacterCard.h"
#include "game/episode/NarrativeVarCabaner.h"

struct LibraryCharacterCard {
    BookCharacterCard card;
    std::optional<NarrativeVarCabaner> narrativeInfo;  // none when the registry lacks the member
};

// A book's cast key -> card, in the order built: the members met (with their card) by key,
// then the rest of the cast (none: not met yet) in the order of the book's data file.
using LibraryCharacterCards = std::vector<std::pair<std::string, std::optional<LibraryCharacterCard>>>;
