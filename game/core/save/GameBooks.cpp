// Game: the progress of each book: name, partner, episodes, cast met, avatar, chapter
// chests and premium story options.
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"

namespace {

// The key a book's entries live under; an empty key collects under "invalid", and its
// cloud paths say so too, rather than holding an empty path segment.
std::string BookKey(std::string_view book) {
    return book.empty() ? "invalid" : std::string(book);
}

// Goes through BookKey so that the cloud path names the same node GetBookNode picks: an empty book
// with "name" gives "/library/invalid/name".
std::string BookPath(std::string_view book, std::string_view key) {
    return "/library/" + BookKey(book) + "/" + std::string(key);
}

}  // namespace

std::string Game::PlayerNameGet(std::string_view book) {
    // Trimming happens on reading only; the stored text keeps its blanks. GetBookNode creates the
    // book's node when it is missing, so even this query can add to the tree.
    return std::string(savevalues::Trim(GetString("name", &GetBookNode(book))));
}

void Game::PlayerNameSet(std::string_view book, std::string_view value) {
    // The node reference is handed straight to the setter and not kept, because adding another
    // book to the library could move it.
    SetString("name", value, &GetBookNode(book), BookPath(book, "name"));
}

bool Game::PlayedBook(std::string_view bookKey) {
    // Rests on the trimmed name, so a name made of blanks alone counts as not played.
    return !PlayerNameGet(bookKey).empty();
}

std::string Game::Partner(std::string_view book) {
    return GetString("partner", &GetBookNode(book));
}

void Game::PartnerSet(std::string_view book, std::string_view value) {
    SetString("partner", value, &GetBookNode(book), BookPath(book, "partner"));
}

void Game::PlayingEpisodeSet(std::string_view book, int value) {
    SetInt("episode", value, &GetBookNode(book), BookPath(book, "episode"));
}

int Game::PlayingEpisode() {
    return PlayingEpisodeGet(App::Book());
}

void Game::SetPlayingEpisode(int value) {
    PlayingEpisodeSet(App::Book(), value);
}

void Game::PlayingEpisodeBookIncrease() {
    // Changes the tree in memory only; the caller still has to call Save. On a book with no stored
    // episode, the default of 1 becomes 2.
    SetPlayingEpisode(PlayingEpisode() + 1);
}

int Game::TicketEpisodesGet(std::string_view book) {
    return GetInt("ticket_episodes", &GetBookNode(book), 1);
}

void Game::TicketEpisodesSet(std::string_view book, int value) {
    // With 4 stored, a value of 3 or 4 is dropped and 5 is written. A missing entry reads as 1, so
    // setting 1 on a new book stores nothing and records no cloud path.
    if (value <= TicketEpisodesGet(book)) return;
    SetInt("ticket_episodes", value, &GetBookNode(book), BookPath(book, "ticket_episodes"));
}

int Game::SeenEpisodesGet(std::string_view book) {
    // No default is passed, so a book without this entry reads as 0, unlike the ticket episodes,
    // which start at 1.
    return GetInt("seen_episodes", &GetBookNode(book));
}

void Game::SeenEpisodesSet(std::string_view book, int value) {
    SetInt("seen_episodes", value, &GetBookNode(book), BookPath(book, "seen_episodes"));
}

std::string Game::PlayerConfig() {
    return PlayerConfigGet(App::Book());
}

void Game::SetPlayerConfig(std::string_view value) {
    // Fetched once, so the node and the cloud path are sure to name the same book.
    const std::string& book = App::Book();
    SetString("player", value, &GetBookNode(book), BookPath(book, "player"));
}

std::string Game::PlayerConfigGet(std::string_view book) {
    return GetString("player", &GetBookNode(book));
}

std::string Game::Characters(std::string_view book) {
    return std::string(savevalues::Trim(GetString("characters", &GetBookNode(book))));
}

void Game::CharactersSet(std::string_view book, std::string_view text) {
    SetString("characters", text, &GetBookNode(book), BookPath(book, "characters"));
}

void Game::CharactersAdd(std::string_view book, std::string_view character, bool saveAfterAdd) {
    // A copy of the trimmed text, so it stays valid while CharactersSet changes the tree. With
    // "ANNA" stored, adding "BEN" writes "ANNA;BEN".
    const std::string stored = Characters(book);
    if (stored.empty()) {
        CharactersSet(book, character);
    } else if (stored.find(textcase::Upper(character)) == std::string::npos) {
        // Ids are upper case; the test is on that form, the id is kept as given.
        CharactersSet(book, stored + ";" + std::string(character));
    }
    // Unforced, so a character already met causes no write by itself, but changes left pending by
    // other setters are written too.
    if (saveAfterAdd) Save(false, true);
}

std::vector<std::string> Game::CharactersList(std::string_view book) {
    const std::string text = Characters(book);
    // A book with nobody met gives an empty list, whatever Split makes of an empty text.
    if (text.empty()) return {};
    return savevalues::Split(text, ';');
}

int Game::GetEndOfChapterClaimed(std::string_view bookKey) {
    return GetInt("endOfChapterClaimed", &GetBookNode(bookKey));
}

void Game::SetEndOfChapterClaimed(std::string_view bookKey, int value) {
    SetInt("endOfChapterClaimed", value, &GetBookNode(bookKey));  // kept on this device only
}

Game::Json& Game::PurchasedOptions(std::string_view book, std::string_view volume, std::string_view episode,
                                   std::string_view parent) {
    // Built from the top down: parent, volume, episode. Adding a member moves only its siblings,
    // so the node above stays valid at each step. The returned reference lasts until one of those
    // levels gains a member.
    Json& parentNode = savevalues::Child(GetBookNode(book), parent);
    return savevalues::Child(savevalues::Child(parentNode, volume), episode);
}

namespace {

std::string VolumeKey(const NarrativeCanvasParams& params) {
    // Plain decimal without padding: volumeID 2 gives "vol2". Saved entries are found by this
    // text, so changing its form would orphan them.
    return "vol" + std::to_string(params.volumeID);
}

std::string EpisodeKey(const NarrativeCanvasParams& params) {
    return "ep" + std::to_string(params.volumeEID);
}

}  // namespace

bool Game::HasPurchasedOption(const NarrativeCanvasParams& params, std::string_view optionId) {
    // Checked before PurchasedOptions, which would otherwise create nodes for an empty book key
    // under "invalid".
    if (params.bookKey.empty() || optionId.empty()) return false;
    Json& options =
        PurchasedOptions(params.bookKey, VolumeKey(params), EpisodeKey(params), "purchased_options");
    return GetInt(optionId, &options) != 0;
}

void Game::SetOptionPurchased(const NarrativeCanvasParams& params, std::string_view optionId) {
    if (params.bookKey.empty() || optionId.empty()) return;
    // Both keys are used twice, for the node and for the cloud path, which must agree.
    const std::string volume = VolumeKey(params);
    const std::string episode = EpisodeKey(params);
    Json& options = PurchasedOptions(params.bookKey, volume, episode, "purchased_options");
    // The option id is lower-cased in the path because SetInt stores its key that way. For book
    // "marivane_1", volume 1, episode 3 and "Opt_A", the path is
    // "/library/marivane_1/purchased_options/vol1/ep3/opt_a".
    SetInt(optionId, 1, &options,
           "/library/" + params.bookKey + "/purchased_options/" + volume + "/" + episode + "/" +
               textcase::Lower(optionId));
}
