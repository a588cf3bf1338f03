// App: the back key of the launch scene, quitting and sharing the game.
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/core/App.h"
#include "game/core/config/Config.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupExitGame.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/Analytics.h"
#include "kits/Kits.h"

void App::CheckQueryExit() {
    if (!engine::Input::BackKeyDown()) return;
    // An open popup (or its backdrop still fading) takes the back key itself.
    const PopupManager* popups = PopupManager::Instance();
    if (popups && popups->IsShowingPopups()) return;
    PopupExitGame::Show("");
}

void App::ExitGame() {
    UpdateLocalNotifications(true);
    if (::Game* game = Game()) game->Save(false, true);
    engine::Engine::Quit();
}

void App::ShareApp() {
    if (!Game()) return;
    kits::Current().GetShareSheet().ShareText(Config::GetShareAppLink());
    Analytics::Send_SocialAction(Social_Action::SEND_LINK);
}
