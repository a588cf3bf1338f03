#pragma once
// PopupShare: the share gift, offered by the book preview once the player's level reaches
// the share threshold (Game::canShowSharedAppReward). "share" opens the device's share
// sheet with the game's link and gives the settings' share reward ("REWARDSHARE") after
// the reward overlay, whatever the player does in the sheet; "close" closes it.
//   PopupShare::Show(nullptr);
#include <functional>

#include "game/core/ui/Popup.h"

class PopupShare : public Popup {
public:
    std::function<void()> onClose;

    // The popup shown; none without the popup layer or the template.
    static PopupShare* Show(std::function<void()> onClose);

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupShare>& type);
};
