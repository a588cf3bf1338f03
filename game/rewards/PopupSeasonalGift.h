#pragma once
// PopupSeasonalGift: the popup of a seasonal gift, a template of its own that comes with the
// downloadable content ("popups/" + its name through the package-first lookup).
// FIXME: only its test form exists, shown by the debug tools without gift data: every
// button, "close" included, only closes it.
#include <functional>
#include <string>

#include "game/core/ui/Popup.h"

class PopupSeasonalGift : public Popup {
public:
    // Nothing for an empty name, a missing template or one that is not a seasonal-gift popup.
    static PopupSeasonalGift* ShowDebug(const std::string& prefab);
    // The popup of the gift waiting to be claimed; the callback runs when it closes.
    // FIXME: the gifts come with their configuration; until then none waits and nothing shows.
    static PopupSeasonalGift* Show(std::function<void()> onClose);

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupSeasonalGift>& type);
};
