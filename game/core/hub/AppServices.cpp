// App: the back key of the launch scene, quitting and sharing the game; the purchase
// crediting and the notifications on leaving, which the composition root implements.
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/core/config/Config.h"
#include "game/core/hub/App.h"
#include "game/core/ports/EventReporter.h"
#include "game/core/ports/LeavingNotifications.h"
#include "game/core/ports/Port.h"
#include "game/core/ports/PurchaseCrediter.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupExitGame.h"
#include "game/core/ui/PopupManager.h"
#include "kits/Kits.h"

void App::CheckQueryExit() {
    if (!engine::Input::BackKeyDown()) return;
    // An open popup (or its backdrop still fading) takes the back key itself.
    const PopupManager* popups = PopupManager::Instance();
    if (popups && popups->IsShowingPopups()) return;
    PopupExitGame::Show("");
}

void App::ExitGame() {
    engine::Engine::Quit();  // the quit hook saves
}

void App::SaveOnQuit() {
    UpdateLocalNotifications(true);
    if (::Game* game = Game()) game->Save(false, true);
}

void App::ShareApp() {
    if (!Game()) return;
    kits::Current().GetShareSheet().ShareText(Config::GetShareAppLink());
    Port<EventReporter>::Get().SocialAction(Social_Action::SEND_LINK);
}

bool App::OnBuyIAP(const std::string& id) {
    return Port<PurchaseCrediter>::Get().Credit(id);
}

void App::UpdateLocalNotifications(bool paused) {
    Port<LeavingNotifications>::Get().Update(paused);
}
