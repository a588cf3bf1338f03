/*
 * Fills the label once, at start, with the scene name above the book and, when App has a game, the
 * episode; later changes are not followed.
 */
#include "game/core/ui/PlaceholderScreen.h"

#include "engine/scenes/SceneManager.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Label.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

static const engine::ComponentRegistration<PlaceholderScreen> registration("PlaceholderScreen");

void PlaceholderScreen::Describe(engine::ComponentType<PlaceholderScreen>& type) {
    type.Field("label", &PlaceholderScreen::label);
}

void PlaceholderScreen::Start() {
    // The label is optional: without one no text is built.
    if (!label) return;
    std::string text = engine::SceneManager::ActiveSceneName() + "\n" + App::Book();
    if (::Game* game = App::Game())
        text += " · episode " + std::to_string(game->PlayingEpisodeGet(App::Book()));
    label->text = text;
}
