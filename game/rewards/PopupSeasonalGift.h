#pragma once
// PopupSeasonalGift: the popup of the announced seasonal gift, a template of its own that
// comes with the downloadable content ("popups/" + its name through the package-first
// lookup). One gift shows the oneGift layout, two the twoGift one (gems in gemsQuantity
// with fewer than two gifts, else gemsQuantity2; the first other gift on customGift).
// Every button, "close" and the back key included, claims: the gifts are revealed, then
// credited and recorded, and the popup closes. The debug tools open a template without
// data, in which every button only closes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/save/GameItem.h"
#include "game/core/ui/Popup.h"
#include "game/core/widgets/StoreIcon.h"

class ShopItemUI_PackItem;

class PopupSeasonalGift : public Popup {
public:
    // Template fields.
    engine::Ref<engine::GameObject> oneGift;
    engine::Ref<engine::GameObject> twoGift;
    engine::Ref<engine::ui::Label> gemsQuantity;
    engine::Ref<engine::ui::Label> gemsQuantity2;
    engine::Ref<ShopItemUI_PackItem> customGift;
    std::vector<StoreIcon> icons;  // the template's pictures; the code reads none

    std::function<void()> onHide;
    bool debug = false;

    // Nothing for an empty name, a missing template or one that is not a seasonal-gift popup.
    static PopupSeasonalGift* ShowDebug(const std::string& prefab);
    // The popup of the announced gift; nothing when none is announced or its template is
    // missing (the gift stays announced). onHide runs once it has closed after the claim.
    static PopupSeasonalGift* Show(std::function<void()> onHide);

    void Initialize();
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupSeasonalGift>& type);

private:
    static PopupSeasonalGift* Create(const std::string& prefab);
    void Close();

    bool claiming = false;
};
