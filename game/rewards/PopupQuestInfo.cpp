/*
 * Shows one quest's title and explanation and hands control back through onClose when the popup is
 * dismissed.
 */
#include "game/rewards/PopupQuestInfo.h"

#include "engine/templates/ComponentType.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupQuestInfo> registration("PopupQuestInfo");

void PopupQuestInfo::Describe(engine::ComponentType<PopupQuestInfo>& type) {
    type.Inherit<Popup>()
        .Field("title", &PopupQuestInfo::title)
        .Field("body", &PopupQuestInfo::body)
        .Field("ok", &PopupQuestInfo::ok);
}

PopupQuestInfo* PopupQuestInfo::Show(const Quest::QuestStatusInfo& itemData, std::function<void()> onClose) {
    auto* popup = PopupManager::Create<PopupQuestInfo>("PopupQuestInfo");
    if (!popup) return nullptr;
    // Both texts are taken from itemData now and the popup keeps no reference to it, so the caller
    // need not hold on to it after Show.
    SetText(popup->title, itemData.GetTitle());
    SetText(popup->body, itemData.GetBody());
    popup->onClose = std::move(onClose);
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupQuestInfo::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    if (t == "ok" || t == "close") PopupManager::Instance()->Done(this, onClose);
}
