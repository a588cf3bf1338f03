/*
 * Offers a gift when the running game's version is newer than the one in the save. IsAvailable
 * compares the two and Show presents the offer; after either button the popup closes, onClose runs
 * and GiveGift opens the reward overlay. The newer version is stored only in the overlay's
 * callback, together with the items, so a gift interrupted before that can be offered again in a
 * later run.
 */
#include "game/rewards/PopupGameUpdate.h"

#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "game/core/config/Config.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/Analytics.h"
#include "game/rewards/RewardClaim.h"

static const engine::ComponentRegistration<PopupGameUpdate> registration("PopupGameUpdate");
static const engine::TestReset reset([] { PopupGameUpdate::alreadyShown = false; });

void PopupGameUpdate::Describe(engine::ComponentType<PopupGameUpdate>& type) {
    type.Inherit<Popup>().Field("gemsTxt", &PopupGameUpdate::gemsTxt);
}

bool PopupGameUpdate::IsAvailable() {
    if (alreadyShown) return false;
    ::Game* game = App::Game();
    if (!game) return false;
    const int current = Core::Util::GetGameVersion();
    const int stored = game->gameVersion();
    // Zero counts as no recorded version, so the current one is noted without a gift. Otherwise
    // stored 3 against current 5 gives true, and 5 against 5 gives false.
    if (stored == 0) {
        game->SetGameVersion(current);  // saved with the next save
        return false;
    }
    return stored < current;
}

PopupGameUpdate* PopupGameUpdate::Show(std::function<void()> onClose) {
    // Set before the creation, so a popup that fails to appear also uses up this run's offer.
    alreadyShown = true;
    auto* popup = PopupManager::Create<PopupGameUpdate>("PopupGameUpdate");
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    SetText(popup->gemsTxt, "x" + Core::Util::NumberToString(Config::GetGameUpdateGems(), false));
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupGameUpdate::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    if (t != "ok" && t != "close") return;
    // The callback takes its own copy of onClose, so it does not need the popup to exist when it
    // runs.
    PopupManager::Instance()->Done(this, [onClose = onClose] {
        if (onClose) onClose();
        GiveGift();
    });
}

void PopupGameUpdate::GiveGift() {
    const std::vector<GameItem> reward = Config::GetGameUpdateGemsAsReward();
    RewardClaim::Show(
        reward,
        [reward] {
            ::Game* game = App::Game();
            if (!game) return;
            for (const GameItem& item : reward) game->ItemAdd(item, Analytics::ISOURCE_GAMEUPDATE);
            game->SetGameVersion(Core::Util::GetGameVersion());
            game->Save(true, true);
        },
        0, true, 0);
}
