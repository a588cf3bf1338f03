/*
 * Asks before leaving the game: Show creates the popup and puts it on the manager's stack, and its
 * tags either take it off again through Done or end the game.
 */
#include "game/core/ui/PopupExitGame.h"

#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupExitGame> registration("PopupExitGame");

void PopupExitGame::Describe(engine::ComponentType<PopupExitGame>& type) {
    type.Inherit<Popup>();
}

PopupExitGame* PopupExitGame::Show(const std::string&) {
    auto* popup = PopupManager::Create<PopupExitGame>("PopupExitGame");
    if (popup) PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupExitGame::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    // Normalized first, so " Exit " matches "exit"; an unknown tag has no effect.
    const std::string t = Tag(tag);
    if (t == "close" || t == "resume") {
        PopupManager::Instance()->Done(this, nullptr);
    } else if (t == "exit") {
        App::ExitGame();
    }
}
