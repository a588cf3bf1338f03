// NarrativeVarsRAM: the character cards collected in earlier episodes and those the
// running episode reveals.
#include <vector>

#include "game/core/helpers/TextCase.h"
#include "game/core/save/SaveValues.h"
#include "game/episode/NarrativeVarsRAM.h"

// A name such as "$s01002_leo_card" splits into three parts and the card goes under the middle
// one, "leo"; lower-casing first makes the suffix test ignore case.
void NarrativeVarsRAM::ParseCardChange(const std::string& name, const dialogue::Value& value) {
    const std::vector<std::string> parts = savevalues::Split(textcase::Lower(name), '_');
    if (parts.size() != 3 || parts[2] != "card") return;  // a member key with "_" splits further
    if (value.GetKind() != dialogue::Value::Kind::Text) return;
    AddBookCharacterCardToList(parts[1], value.AsText());
}

void NarrativeVarsRAM::AddBookCharacterCardToList(const std::string& key, const std::string& pack) {
    cards.insert_or_assign(key, BookCharacterCard::CreateFromCSV(pack));
}

BookCharacterCard NarrativeVarsRAM::AddCharacterCard(const std::string& packed) {
    BookCharacterCard card = BookCharacterCard::CreateFromCSV(packed);
    // The key is resolved before the name is built and the card packed, so both carry the member's
    // lower-cased name and ParseCardChange can file the record under it in a later episode.
    if (card.keyName.starts_with("$")) card.keyName = textcase::Lower(ReplaceVars(card.keyName));
    SetValue(GetEpisodeCode() + "_" + card.keyName + "_card", card.GetPack());
    return card;
}
