// The application services of the hub that the core object calls.
#include "engine/Engine.h"
#include "game/core/App.h"
#include "game/core/save/Game.h"

// FIXME: schedule the full-tickets notification and the reminder when going to the
// background, and cancel them on return, once the wallet and its settings exist.
void App::UpdateLocalNotifications(bool) {}

void App::ExitGame() {
    UpdateLocalNotifications(true);
    if (::Game* game = Game()) game->Save(false, true);
    engine::Engine::Quit();
}
