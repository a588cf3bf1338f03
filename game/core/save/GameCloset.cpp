// The wardrobe records of the save tree and the per-book progress the catalogue reads.
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/ports/Port.h"
#include "game/core/ports/WardrobeCatalogue.h"
#include "game/core/save/Game.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

// An item that already contains a dot is taken as a complete key and the section is ignored.
// Otherwise the section's name goes in front, so item "3" in a section named "shoes" becomes
// "shoes.3".
std::string Game::ClosetItem_GetDotKey(ClosetSection section, std::string_view item) {
    if (item.find('.') != std::string_view::npos) return std::string(item);
    return std::string(NameOf(section)) + "." + std::string(item);
}

std::string Game::ClosetItem_GetFirebaseKey(ClosetSection section, std::string_view item) {
    return Core::Util::ToFirebaseKey(ClosetItem_GetDotKey(section, item));
}

// Owned means a stored number above 0, so a missing or unreadable entry reads as 0 and is not
// owned. An empty season falls back to the current book.
bool Game::ClosetItem_Owned(ClosetSection section, std::string_view item, std::string_view season) {
    const std::string book(season.empty() ? std::string_view(App::Book()) : season);
    return GetInt(ClosetItem_GetFirebaseKey(section, item), &bookClosetUnlocksBySeason(book)) > 0;
}

void Game::ClosetItem_Unlock(ClosetSection section, std::string_view item, std::string_view season) {
    const std::string book(season.empty() ? std::string_view(App::Book()) : season);
    const std::string key = ClosetItem_GetFirebaseKey(section, item);
    // The 2 only has to be above 0 for ClosetItem_Owned to accept it. The upload path uses the
    // same book and key as the node, so both copies describe one entry.
    SetInt(key, 2, &bookClosetUnlocksBySeason(book), "/library/" + book + "/closet_unlocks/" + key);
}

// A book without a readable entry is at episode 1, not 0.
int Game::PlayingEpisodeGet(std::string_view book) {
    return GetInt("episode", &GetBookNode(book), 1);
}

namespace {

// The avatar's choice of a section without an entry: hair colour brunette, nothing for
// jewellery, tattoos, body and props, the first item for everything else.
std::string_view DefaultChoice(ClosetSection section) {
    using S = ClosetSection;
    switch (section) {
        case S::tint:
            return "brunette";
        case S::earrings:
        case S::necklace:
        case S::bracelet:
        case S::anklet:
        case S::piercing:
        case S::tattooarm:
        case S::tattoolegs:
        case S::tattootorso:
        case S::body:
        case S::swimwearprop:
        case S::partywearprop:
        case S::daywearprop:
        case S::sleepprop:
        case S::finaleprop:
        case S::promprop:
        case S::heartrateprop:
        case S::eveningwearprop:
            return "_";
        default:
            return "1";
    }
}

std::string ChoiceKey(ClosetSection section) {
    return std::string(NameOf(section)) + "_id";
}

// Both sides are lower-cased, so case never decides a match. The whole text is compared, which
// means the caller must pass the dotted form if the list uses it.
bool InLockedList(std::string_view dotKey) {
    const std::string wanted = textcase::Lower(dotKey);
    for (const std::string& locked : Port<WardrobeCatalogue>::Get().LockedList()) {
        if (textcase::Lower(locked) == wanted) return true;
    }
    return false;
}

}  // namespace

std::string Game::ClosetUsedItem_GetFirebaseKey(std::string_view item) {
    return Core::Util::ToFirebaseKey(item);
}

// Works on the current book only, and stores the price as the mark of ownership. An itemPrice of 0
// still reads as not owned, and as locked if the item is listed.
void Game::ClosetItem_Save(ClosetSection section, std::string_view item, int itemPrice) {
    const std::string& book = App::Book();
    const std::string key = ClosetItem_GetFirebaseKey(section, item);
    SetInt(key, itemPrice, &bookClosetUnlocks(), "/library/" + book + "/closet_unlocks/" + key);
}

bool Game::ClosetItem_Locked(ClosetSection section, std::string_view item) {
    // Two conditions lock an item: it is on the locked list and its entry in the current book
    // reads 0. An item off the list is therefore never locked, whatever the save holds.
    return InLockedList(ClosetItem_GetDotKey(section, item)) &&
           GetInt(ClosetItem_GetFirebaseKey(section, item), &bookClosetUnlocks()) == 0;
}

void Game::ClosetUsedItem_Save(std::string_view item) {
    if (InLockedList(item) && !IsClosetItemUsed(item)) return;  // a locked item never worn stays unmarked
    const std::string& book = App::Book();
    const std::string key = ClosetUsedItem_GetFirebaseKey(item);
    SetInt(key, 1, &bookClosetUsed(), "/library/" + book + "/closet_used/" + key);
}

bool Game::IsClosetItemUsed(std::string_view item) {
    // Exactly 1 counts as used, the value ClosetUsedItem_Save writes; unlock entries, by contrast,
    // count from any number above 0.
    return GetInt(ClosetUsedItem_GetFirebaseKey(item), &bookClosetUsed()) == 1;
}

std::string Game::GetCloset(ClosetSection section) {
    return GetStringCloset(ChoiceKey(section), DefaultChoice(section));
}

void Game::SetCloset(ClosetSection section, std::string_view value) {
    SetStringCloset(ChoiceKey(section), value);
}

bool Game::HasCloset() {
    // Asks with an empty default instead of going through GetCloset, which would answer "1" for a
    // skin never chosen and make a new player look as if they had a wardrobe.
    const std::string skin = GetStringCloset(ChoiceKey(ClosetSection::skin), "");
    return !skin.empty() && skin != "none";
}

void Game::DeleteCloset() {
    // Only the skin entry is overwritten, with the word HasCloset treats as absent. The choices of
    // the other sections stay in the save and are still returned by GetCloset.
    SetCloset(ClosetSection::skin, "none");
}

void Game::SetStringCloset(std::string_view key, std::string_view value) {
    // The wardrobe's cloud paths have always been written without a leading "/".
    SetString(key, value, &bookCloset(), "library/" + App::Book() + "/closet/" + std::string(key));
}

std::string Game::GetStringCloset(std::string_view key, std::string_view defaultValue) {
    return GetString(key, &bookCloset(), defaultValue);
}
