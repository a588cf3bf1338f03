/*
 * Fills one calendar day from a title, a prize list and two flags. Setup clones the first icon
 * once per prize under the same parent, then scales the list and switches the two marks; parts
 * left unset in the template are passed over.
 */
#include "game/rewards/DailyPrizeItem.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<DailyPrizeItem> registration("DailyPrizeItem");

void DailyPrizeItem::Describe(engine::ComponentType<DailyPrizeItem>& type) {
    type.Field("dayTx", &DailyPrizeItem::dayTx)
        .Field("items", &DailyPrizeItem::items)
        .Field("itemListRoot", &DailyPrizeItem::itemListRoot)
        .Field("selected", &DailyPrizeItem::selected)
        .Field("claimed", &DailyPrizeItem::claimed);
}

void DailyPrizeItem::Setup(const std::string& title, const std::vector<GameItem>& prizes, bool isSelected,
                           bool isClaimed) {
    if (dayTx) dayTx->SetText(title);
    if (!items.empty() && items.front()) {
        // This refers to the icon itself, not to its slot in items, so growing the vector below
        // does not disturb it.
        ItemPrefab& icon = *items.front();
        icon.Owner().SetActive(false);
        for (const GameItem& prize : prizes) {
            ItemPrefab* copy = engine::Instantiate(icon, icon.Owner().Parent());
            copy->Owner().SetActive(true);
            copy->Setup(prize.type(), prize.quantity);
            items.emplace_back(copy);
        }
    }
    if (itemListRoot) {
        // One prize or none gives 0.75; two or more give 0.65.
        const float scale = prizes.size() < 2 ? FewPrizesScale : ManyPrizesScale;
        itemListRoot->Rect().localScale = {scale, scale, 1};
    }
    if (selected) selected->SetActive(isSelected);
    if (claimed) claimed->SetActive(isClaimed);
}
