// The wardrobe records of the save tree and the per-book progress the catalogue reads.
#include "game/avatars/AvatarVocabulary.h"
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/core/save/Game.h"

std::string Game::ClosetItem_GetDotKey(ClosetSection section, std::string_view item) {
    if (item.find('.') != std::string_view::npos) return std::string(item);
    return std::string(NameOf(section)) + "." + std::string(item);
}

std::string Game::ClosetItem_GetFirebaseKey(ClosetSection section, std::string_view item) {
    return Core::Util::ToFirebaseKey(ClosetItem_GetDotKey(section, item));
}

bool Game::ClosetItem_Owned(ClosetSection section, std::string_view item, std::string_view season) {
    const std::string book(season.empty() ? std::string_view(App::Book()) : season);
    return GetInt(ClosetItem_GetFirebaseKey(section, item), &bookClosetUnlocksBySeason(book)) > 0;
}

void Game::ClosetItem_Unlock(ClosetSection section, std::string_view item, std::string_view season) {
    const std::string book(season.empty() ? std::string_view(App::Book()) : season);
    const std::string key = ClosetItem_GetFirebaseKey(section, item);
    SetInt(key, 2, &bookClosetUnlocksBySeason(book), "/library/" + book + "/closet_unlocks/" + key);
}

int Game::PlayingEpisodeGet(std::string_view book) {
    return GetInt("episode", &GetBookNode(book), 1);
}
