#pragma once
// NotesCustom: a book's own notes card on the characters page, in place of the default
// one. Its labels are filled by name: "nametx" the member's name, "line0tx" to "line2tx"
// the card's lines; any other label keeps its text.
//   notes->Init(card);
#include "engine/core/Component.h"
#include "game/core/cast/BookCharacterCard.h"

class NotesCustom : public engine::Component {
public:
    BookCharacterCard card;

    void Init(const BookCharacterCard& memberCard);  // nothing for an empty card
};
