/*
 * Converts a character card between its packed text and its fields, and reads single lines by
 * index.
 */
#include "game/core/cast/BookCharacterCard.h"

#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"

// The first field becomes the key and each later one a line: "Leo; nurse;;" gives the key "leo"
// and the lines "nurse", "" and "".
BookCharacterCard BookCharacterCard::CreateFromCSV(std::string_view packed) {
    BookCharacterCard card;
    bool first = true;
    while (true) {
        const auto cut = packed.find(';');
        const std::string_view field = Core::Util::Trim(packed.substr(0, cut));
        if (first) {
            card.keyName = textcase::Lower(field);
            first = false;
        } else {
            card.lines.emplace_back(field);
        }
        // Tested after the field is stored, so the text behind the last ";" counts too, even when
        // empty.
        if (cut == std::string_view::npos) break;
        packed.remove_prefix(cut + 1);
    }
    return card;
}

std::string BookCharacterCard::GetPack() const {
    std::string pack = keyName + ";";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) pack += ';';
        pack += lines[i];
    }
    return pack;
}

std::string BookCharacterCard::GetLine(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return "";
    return lines[static_cast<std::size_t>(index)];
}
