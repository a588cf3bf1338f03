/*
 * Fills one reward icon from a game item, taking the picture from the active runner. A widget
 * reference that is missing is skipped, so a template may leave out the counter or the icon.
 */
#include "game/rewards/QuestRewardItem.h"

#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<QuestRewardItem> registration("QuestRewardItem");

void QuestRewardItem::Describe(engine::ComponentType<QuestRewardItem>& type) {
    type.Field("icon", &QuestRewardItem::icon)
        .Field("quantity", &QuestRewardItem::quantity)
        .Field("closetIcon", &QuestRewardItem::closetIcon)
        .Field("refData", &QuestRewardItem::refData);
}

void QuestRewardItem::Setup(const GameItem& item) {
    if (closetIcon) closetIcon->Owner().SetActive(false);
    if (quantity) quantity->SetText(item.IsCloset() ? "" : "x" + std::to_string(item.quantity));
    if (!icon) return;
    icon->Owner().SetActive(true);
    // Without an active runner the icon still shows, with whatever picture it already had.
    if (Runner* runner = App::GetRunner()) icon->picture = runner->getSprite(item.type());
}
