// NarrativeVarsRAM: the character cards an episode reveals, kept as story variables.
#include "game/core/helpers/TextCase.h"
#include "game/episode/NarrativeVarsRAM.h"

BookCharacterCard NarrativeVarsRAM::AddCharacterCard(const std::string& packed) {
    BookCharacterCard card = BookCharacterCard::CreateFromCSV(packed);
    if (card.keyName.starts_with("$")) card.keyName = textcase::Lower(ReplaceVars(card.keyName));
    SetValue(GetEpisodeCode() + "_" + card.keyName + "_card", card.GetPack());
    return card;
}
