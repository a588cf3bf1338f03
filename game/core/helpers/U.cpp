/*
 * Compares the active scene's name as a whole, so a shared prefix never matches.
 */
#include "game/core/helpers/U.h"

#include "engine/scenes/SceneManager.h"

bool U::SceneIs(std::string_view sceneName) {
    return engine::SceneManager::ActiveSceneName() == sceneName;
}

bool U::SceneNotIs(std::string_view sceneName) {
    return !SceneIs(sceneName);
}
