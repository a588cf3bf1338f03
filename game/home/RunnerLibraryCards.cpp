// RunnerLibrary: the characters of a book as the cast pages show them, rebuilt from the
// stored story once per home screen.
#include <algorithm>

#include "game/core/content/BookInfo.h"
#include "game/core/content/LibraryData.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/home/RunnerLibrary.h"

namespace {

bool Holds(const LibraryCharacterCards& cards, const std::string& key) {
    return std::any_of(cards.begin(), cards.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

void RunnerLibrary::CalculateCharacterCards(const std::string& bookKey) {
    if (!characterCards) characterCards.emplace();
    if (characterCards->contains(bookKey)) return;
    ::Game* game = App::Game();
    if (!game) return;
    const int episode = game->PlayingEpisodeGet(bookKey);
    NarrativeVarsRAM* vars = NarrativeVarsRAM::NewFromStoredVars(Owner(), bookKey, episode);
    varsRAM = vars;
    LibraryCharacterCards& cards = (*characterCards)[bookKey];

    // The cards of the episode under way are only in its autosave.
    if (const auto autosave = NarrativeCanvas::RuntimeProgress_GetAutosave(bookKey);
        autosave && autosave->episodeID == episode && autosave->Cards) {
        for (const std::string& pack : *autosave->Cards) {
            const BookCharacterCard card = BookCharacterCard::CreateFromCSV(pack);
            vars->cards.insert_or_assign(card.keyName, card);
        }
    }
    for (const auto& [key, card] : vars->cards) {
        const NarrativeVarCabaner* state = vars->GetCabaner(textcase::Lower(key));
        cards.emplace_back(key, LibraryCharacterCard{card, state ? std::optional(*state) : std::nullopt});
    }
    LibraryData* library = App::Library();
    const auto info = library ? library->GetBookInfo(bookKey, true) : nullptr;
    if (!info || !info->avatarsInfo) return;
    // Card keys are lower case; the data file may write a name otherwise.
    for (const CabanerDefinition& member : *info->avatarsInfo) {
        const std::string key = textcase::Lower(member.name);
        if (!Holds(cards, key)) cards.emplace_back(key, std::nullopt);
    }
}

LibraryCharacterCards RunnerLibrary::GetCharacterCards(const std::string& bookKey) const {
    if (!characterCards) return {};
    const auto it = characterCards->find(bookKey);
    return it == characterCards->end() ? LibraryCharacterCards{} : it->second;
}
