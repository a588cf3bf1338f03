/*
 * Presents the current seasonal gift in a popup whose template is named by SeasonalGift, and
 * claims it when a button is pressed. Show creates and fills the popup; a press reveals the gifts
 * in the reward overlay, whose callback runs Close to claim and dismiss. ShowDebug displays a
 * template by name, and its popup closes without claiming anything.
 */
#include "game/rewards/PopupSeasonalGift.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "game/core/helpers/Util.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/RewardClaim.h"
#include "game/rewards/SeasonalGift.h"
#include "game/rewards/store/ShopItemUI_PackItem.h"

static const engine::ComponentRegistration<PopupSeasonalGift> registration("PopupSeasonalGift");

void PopupSeasonalGift::Describe(engine::ComponentType<PopupSeasonalGift>& type) {
    type.Inherit<Popup>()
        .Field("oneGift", &PopupSeasonalGift::oneGift)
        .Field("twoGift", &PopupSeasonalGift::twoGift)
        .Field("gemsQuantity", &PopupSeasonalGift::gemsQuantity)
        .Field("gemsQuantity2", &PopupSeasonalGift::gemsQuantity2)
        .Field("customGift", &PopupSeasonalGift::customGift)
        .Field("icons", &PopupSeasonalGift::icons);
}

PopupSeasonalGift* PopupSeasonalGift::Create(const std::string& prefab) {
    if (prefab.empty()) return nullptr;
    Popup* popup = PopupManager::CreatePopupFromName(prefab, false);
    if (!popup) return nullptr;
    // The name can lead to a template of another popup class; that popup is destroyed and the
    // caller gets null.
    auto* gift = dynamic_cast<PopupSeasonalGift*>(popup);
    if (!gift) engine::Destroy(&popup->Owner());
    return gift;
}

PopupSeasonalGift* PopupSeasonalGift::ShowDebug(const std::string& prefab) {
    PopupSeasonalGift* gift = Create(prefab);
    if (!gift) return nullptr;
    // Set before the popup is shown, so that a press finds it. The gifts are not filled in, and
    // the template's own content stays visible.
    gift->debug = true;
    PopupManager::Instance()->Show(gift);
    return gift;
}

PopupSeasonalGift* PopupSeasonalGift::Show(std::function<void()> onHide) {
    PopupSeasonalGift* gift = Create(SeasonalGift::Prefab());
    if (!gift) return nullptr;
    gift->onHide = std::move(onHide);
    gift->Initialize();
    PopupManager::Instance()->Show(gift);
    return gift;
}

void PopupSeasonalGift::Initialize() {
    if (debug) return;
    const std::vector<GameItem> gifts = SeasonalGift::Gifts();
    // One gift shows the first layout and two show the second; with none, or more than two, both
    // are hidden.
    if (oneGift) oneGift->SetActive(gifts.size() == 1);
    if (twoGift) twoGift->SetActive(gifts.size() == 2);
    if (gifts.empty()) return;
    const auto gems = std::find_if(gifts.begin(), gifts.end(),
                                   [](const GameItem& g) { return g.type() == GameItemType::gems; });
    if (gems != gifts.end())
        SetText(gifts.size() < 2 ? gemsQuantity : gemsQuantity2,
                Core::Util::NumberToString(gems->quantity, false));
    // Only the two-gift layout has a place for something other than gems. For 50 gems and one
    // valid item of another type, gemsQuantity2 shows the 50 and customGift shows the item.
    // Without such an item customGift is left as it is.
    if (gifts.size() < 2 || !customGift) return;
    const auto other = std::find_if(gifts.begin(), gifts.end(), [](const GameItem& g) {
        return g.IsValid() && g.type() != GameItemType::gems;
    });
    if (other != gifts.end()) customGift->Setup(*other, this);
}

void PopupSeasonalGift::OnPopupPanelButtonClick(const std::string&, PopupButton*) {
    if (debug) {
        if (PopupManager* popups = PopupManager::Instance()) popups->Done(this, nullptr);
        return;
    }
    // One claim per popup: the overlay is not on the popup stack, so the back key still
    // reaches this popup while the gifts are revealed.
    if (claiming) return;
    claiming = true;
    const std::vector<GameItem> gifts = SeasonalGift::Gifts();
    // An empty list has nothing to reveal, but it still goes through Close and so is claimed as
    // well.
    if (gifts.empty()) return Close();
    RewardClaim::Show(
        gifts,
        [self = engine::Ref<PopupSeasonalGift>(this)] {
            // If the popup was destroyed during the reveal, Close does not run and this press
            // claims nothing.
            if (self) self->Close();
        },
        0, true, 0);
}

void PopupSeasonalGift::Close() {
    // Claimed before the popup is dismissed, so onHide runs with the claim already made. The claim
    // does not depend on a popup manager being present.
    SeasonalGift::Claim();
    if (PopupManager* popups = PopupManager::Instance()) popups->Done(this, onHide);
}
