#include "game/rewards/PopupSeasonalGift.h"

#include "engine/templates/ComponentType.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupSeasonalGift> registration("PopupSeasonalGift");

void PopupSeasonalGift::Describe(engine::ComponentType<PopupSeasonalGift>& type) {
    type.Inherit<Popup>();
}

PopupSeasonalGift* PopupSeasonalGift::ShowDebug(const std::string& prefab) {
    if (prefab.empty()) return nullptr;
    Popup* popup = PopupManager::CreatePopupFromName(prefab, false);
    if (!popup) return nullptr;
    auto* gift = dynamic_cast<PopupSeasonalGift*>(popup);
    if (!gift) {
        engine::Destroy(&popup->Owner());
        return nullptr;
    }
    PopupManager::Instance()->Show(gift);
    return gift;
}

PopupSeasonalGift* PopupSeasonalGift::Show(std::function<void()>) {
    return nullptr;
}

void PopupSeasonalGift::OnPopupPanelButtonClick(const std::string&, PopupButton*) {
    PopupManager::Instance()->Done(this, nullptr);
}
