#pragma once
// A character card: the short profile of a cast member that a story reveals. Cards travel
// as one packed text, "key;line;line...", in story variables and episode autosaves.
#include <string>
#include <string_view>
#include <vector>

struct BookCharacterCard {
    std::string keyName;             // the member's cast key, lower-cased
    std::vector<std::string> lines;  // status, occupation, observations, ... in story order

    // Never fails: fields split at ";" (empty ones kept) and trimmed; "" gives an empty key.
    static BookCharacterCard CreateFromCSV(std::string_view packed);
    // The key, ";", then the lines joined by ";" (just "key;" without lines).
    std::string GetPack() const;
    // "" for any index the card cannot serve.
    std::string GetLine(int index) const;
};
