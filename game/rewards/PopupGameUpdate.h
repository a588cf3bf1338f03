#pragma once
// PopupGameUpdate: the update gift, a few gems once per installed version of the game.
// The first run records the version without a gift; a later version offers it once per
// run. "ok" and "close" both give it, after the popup has closed and the reward overlay
// ("GAMEUPDATE"). Nothing in the game offers it yet; IsAvailable and Show stand ready.
//   if (PopupGameUpdate::IsAvailable()) PopupGameUpdate::Show(nullptr);
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/ui/Popup.h"

class PopupGameUpdate : public Popup {
public:
    static inline bool alreadyShown = false;  // in this run

    // Template fields.
    engine::Ref<engine::ui::Label> gemsTxt;

    std::function<void()> onClose;

    static bool IsAvailable();
    // The popup shown; none without the popup layer or the template.
    static PopupGameUpdate* Show(std::function<void()> onClose);

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupGameUpdate>& type);

private:
    static void GiveGift();
};
