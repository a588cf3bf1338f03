#pragma once
// PopupShare: the popup that rewards sharing the game, offered once the player's level
// reaches the share threshold (Game::canShowSharedAppReward).
// FIXME: the popup comes with the share gift; until then Show opens nothing and runs onClose.
#include <functional>

class PopupShare {
public:
    static void Show(std::function<void()> onClose);
};
