/*
 * Turns a tap on "share" into a fixed chain: the share sheet, one more counted share, the reward
 * overlay, and in the overlay's callback the credit, the save, the event and the closing. "close"
 * skips the chain and ends the popup with the same onClose; other tags do nothing.
 */
#include "game/rewards/PopupShare.h"

#include "engine/templates/ComponentType.h"
#include "game/core/config/Config.h"
#include "game/core/hub/App.h"
#include "game/core/launch/Runner.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/Analytics.h"
#include "game/rewards/RewardClaim.h"

static const engine::ComponentRegistration<PopupShare> registration("PopupShare");

void PopupShare::Describe(engine::ComponentType<PopupShare>& type) {
    type.Inherit<Popup>();
}

PopupShare* PopupShare::Show(std::function<void()> onClose) {
    auto* popup = PopupManager::Create<PopupShare>("PopupShare");
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupShare::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    if (t == "close") {
        PopupManager::Instance()->Done(this, onClose);
        return;
    }
    if (t != "share") return;
    ::Game* game = App::Game();
    if (!game) return;
    App::ShareApp();  // the sheet tells nothing of what the player did
    game->SetSharedAppReward(game->sharedAppReward() + 1);
    const std::vector<GameItem> reward = Config::GetShareAppReward();
    RewardClaim::Show(
        reward,
        [reward, popup = engine::Ref<PopupShare>(this)] {
            // The game is looked up again and the reward list was copied, because this runs only
            // after the overlay. Without a game the credit is skipped, yet the event and the
            // closing still follow.
            if (::Game* saved = App::Game()) {
                for (const GameItem& item : reward) saved->ItemAdd(item, Analytics::ISOURCE_SHARE);
                saved->Save(false, true);
            }
            if (Runner* runner = App::GetRunner())
                runner->OnEvent(CoreEvent("shareRewarded", "none", nullptr));
            if (popup && PopupManager::Instance())
                PopupManager::Instance()->Done(popup.Get(), popup->onClose);
        },
        0, true, 0);
}
