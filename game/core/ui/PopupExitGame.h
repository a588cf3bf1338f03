#pragma once
// PopupExitGame: "do you really want to leave?". Resume, the back key and the backdrop
// close it; exit ends the game (App::ExitGame) with the popup still up.
#include <string>

#include "game/core/ui/Popup.h"

class PopupExitGame : public Popup {
public:
    static PopupExitGame* Show(const std::string& analyticTag);  // the tag is not used

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupExitGame>& type);
};
